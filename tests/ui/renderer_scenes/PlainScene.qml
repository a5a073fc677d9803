import QtQuick
import QtQuick.Controls.Material

// A flat pane, which both renderers draw alike.
Rectangle {
    width: 320
    height: 200
    color: "#9e9e9e"

    Pane {
        objectName: "flatPane"
        x: 24
        y: 40
        width: 120
        height: 120
        Material.background: "#1e88e5"
    }
}
