import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// The second action beside a highlighted one: flat, outlined in the primary colour.
Button {
    flat: true
    Material.background: "transparent"

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 6
        anchors.bottomMargin: 6
        radius: 4
        color: "transparent"
        border.color: Material.primary
        border.width: 1
    }
}
