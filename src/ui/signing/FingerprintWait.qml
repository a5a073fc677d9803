import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tesku.Wallet

// Up while the fingerprint reader waits for a finger, which can take a while: it says what the
// wallet waits for and lets the owner take the PIN instead.
PlainDialog {
    id: wait

    // The wait to show; nothing shows without one.
    property FingerprintPrompt prompt: null

    objectName: "fingerprintWait"
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    Overlay.modal: Scrim {
    }
    closePolicy: Popup.NoAutoClose
    visible: prompt !== null && prompt.waiting

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.space.l

        IconImage {
            Layout.alignment: Qt.AlignHCenter
            source: "qrc:/Tesku/Wallet/icons/fingerprint.svg"
            sourceSize.width: 56
            sourceSize.height: 56
            color: Material.primary
        }

        Label {
            objectName: "fingerprintWaitText"
            Layout.alignment: Qt.AlignHCenter
            text: "Touch the fingerprint reader"
            font.pixelSize: Theme.type.subtitle
        }
    }

    footer: DialogButtonBox {
        TextButton {
            objectName: "usePinButton"
            text: "Use PIN instead"
            DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
            onClicked: wait.prompt.usePin()
        }
    }
}
