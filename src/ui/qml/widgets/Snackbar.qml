import QtQuick
import QtQuick.Controls
import Tesku.Wallet

// Shows each message posted to Notices at the bottom of the window for two seconds.
Popup {
    id: root

    property alias text: label.text

    objectName: "snackbar"
    parent: Overlay.overlay
    x: Math.round((parent.width - width) / 2)
    y: parent.height - height - 16
    closePolicy: Popup.NoAutoClose

    Label {
        id: label
        objectName: "snackbarText"
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
    }

    Timer {
        id: hideTimer
        interval: 2000
        onTriggered: root.close()
    }

    Connections {
        target: Notices
        function onShown(text) {
            label.text = text;
            root.open();
            hideTimer.restart();
        }
    }
}
