import QtQuick
import QtQuick.Controls.Material

// Beside the flat pane, a raised one: Material draws its elevation with a layer effect, a shader
// the software scene graph cannot run, so there the pane is not drawn at all.
PlainScene {
    Pane {
        objectName: "raisedPane"
        x: 176
        y: 40
        width: 120
        height: 120
        Material.background: "#e53935"
        Material.elevation: 6
    }
}
