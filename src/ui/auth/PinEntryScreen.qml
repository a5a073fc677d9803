import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tesku.Wallet

// Asks for the PIN: to unlock, to confirm a sensitive action, or to change it.
Page {
    id: screen

    required property PinEntryController controller

    objectName: "pinEntryScreen"
    title: controller.title
    Accessible.name: title

    header: AppBar {
        visible: screen.controller.canGoBack
        height: visible ? implicitHeight : 0
        showBack: true
        onBackClicked: screen.controller.back()
    }

    Keys.onEscapePressed: screen.controller.back()

    ResponsiveCenter {
        anchors.fill: parent
        margin: Theme.space.xl

        ColumnLayout {
            anchors.horizontalCenter: parent.horizontalCenter
            y: screen.controller.canGoBack ? 48 : 120
            spacing: Theme.space.l

            LockIcon {
                objectName: "pinLockIcon"
                Layout.alignment: Qt.AlignHCenter
                color: Material.primary
                Accessible.name: "Locked"
            }

            Label {
                objectName: "pinTitle"
                Layout.alignment: Qt.AlignHCenter
                textFormat: Text.PlainText
                text: screen.controller.title
                font.pixelSize: Theme.type.headline
                font.weight: Font.Medium
            }

            ControllerTextField {
                id: field

                objectName: "pinField"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 200
                horizontalAlignment: TextInput.AlignHCenter
                placeholderText: "Enter PIN"
                echoMode: TextInput.Password
                passwordCharacter: "\u2022"
                inputMethodHints: Qt.ImhDigitsOnly
                // No length limit here: it would cut a pasted text before its digits are taken.
                readOnly: screen.controller.busy
                focus: true
                font.pixelSize: Theme.type.titleLarge
                font.letterSpacing: 6
                // Qt reports no name for a password field, whatever is set: the label goes in
                // its description, which screen readers say with it.
                Accessible.description: "PIN"
                value: screen.controller.pin
                onEdited: text => screen.controller.edit(text)
            }

            FieldError {
                objectName: "pinError"
                Layout.alignment: Qt.AlignHCenter
                Layout.maximumWidth: 320
                text: screen.controller.error
                horizontalAlignment: Text.AlignHCenter
            }

            BusyIndicator {
                objectName: "pinBusy"
                Layout.alignment: Qt.AlignHCenter
                visible: screen.controller.busy
                running: visible
                Accessible.name: "Checking PIN"
            }
        }
    }

    Component.onCompleted: {
        field.forceActiveFocus();
        controller.opened();
    }
}
