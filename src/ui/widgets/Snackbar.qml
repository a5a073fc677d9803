import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tesku.Wallet

// Shows each message posted to Notices at the bottom of the window for as long as it asks.
Popup {
    id: root

    property alias text: label.text
    // How long the message on show stays.
    property alias durationMs: hideTimer.interval

    objectName: "snackbar"
    parent: Overlay.overlay
    x: Math.round((parent.width - width) / 2)
    y: parent.height - height - 16
    closePolicy: Popup.NoAutoClose
    // The style's panel is lifted by a shader the software scene graph does not run.
    Material.elevation: 0

    background: Surface {
        color: root.Material.dialogColor
    }

    Label {
        id: label
        objectName: "snackbarText"
        Accessible.role: Accessible.AlertMessage
    }

    Timer {
        id: hideTimer
        onTriggered: root.close()
    }

    Connections {
        target: Notices
        function onShown(text, durationMs) {
            label.text = text;
            root.durationMs = durationMs;
            root.open();
            hideTimer.restart();
        }
    }
}
