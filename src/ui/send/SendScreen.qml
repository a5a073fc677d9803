import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tesku.Wallet

// The send form: who receives, how much, in which unit.
Page {
    id: screen

    required property SendController controller

    objectName: "sendScreen"
    title: "Send"

    header: AppBar {
        title: screen.title
        showBack: true
        onBackClicked: screen.controller.back()
    }

    Keys.onEscapePressed: screen.controller.back()

    ResponsiveCenter {
        anchors.fill: parent
        maxWidth: 600
        margin: Theme.space.xl

        ColumnLayout {
            anchors.fill: parent
            spacing: Theme.space.s

            Label {
                text: "Recipient Address"
                font.pixelSize: Theme.type.body
                font.weight: Font.Medium
            }

            ControllerTextField {
                objectName: "recipientField"
                Layout.fillWidth: true
                rightPadding: pasteButton.width + Theme.space.s
                placeholderText: "tesku1..."
                font.family: "monospace"
                focus: true
                selectByMouse: true
                Accessible.name: "Recipient Address"
                value: screen.controller.recipient
                onEdited: text => screen.controller.editRecipient(text)
                onAccepted: amount.field.forceActiveFocus()

                IconButton {
                    id: pasteButton

                    objectName: "pasteButton"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    icon.source: "qrc:/Tesku/Wallet/icons/paste.svg"
                    icon.color: Material.secondaryTextColor
                    // Tab reaches it; a click leaves the focus in the field.
                    focusPolicy: Qt.TabFocus
                    ToolTip.visible: hovered
                    ToolTip.text: "Paste address"
                    Accessible.name: "Paste address"
                    onClicked: screen.controller.scanQr()
                }
            }

            FieldError {
                objectName: "recipientError"
                Layout.fillWidth: true
                text: screen.controller.recipientError
                font.pixelSize: Theme.type.label
            }

            AmountEntry {
                id: amount

                Layout.topMargin: Theme.space.l
                Layout.fillWidth: true
                input: screen.controller.amount
                onAccepted: screen.controller.submit()
            }

            Item {
                Layout.fillHeight: true
            }

            FieldError {
                objectName: "walletProblem"
                Layout.fillWidth: true
                text: screen.controller.walletProblem
            }

            FilledButton {
                objectName: "continueButton"
                Layout.fillWidth: true
                enabled: screen.controller.walletProblem.length === 0
                text: "Continue"
                onClicked: screen.controller.submit()
            }
        }
    }
}
