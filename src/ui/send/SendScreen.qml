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
        margin: 24

        ColumnLayout {
            anchors.fill: parent
            spacing: 8

            Label {
                text: "Recipient Address"
                font.pixelSize: 14
                font.weight: Font.Medium
            }

            ControllerTextField {
                objectName: "recipientField"
                Layout.fillWidth: true
                rightPadding: pasteButton.width + 8
                placeholderText: "tesku1..."
                font.family: "monospace"
                focus: true
                selectByMouse: true
                Accessible.name: "Recipient Address"
                value: screen.controller.recipient
                onEdited: text => screen.controller.editRecipient(text)
                onAccepted: amount.field.forceActiveFocus()

                ToolButton {
                    id: pasteButton

                    objectName: "pasteButton"
                    Accessible.onPressAction: if (enabled) clicked()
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
                font.pixelSize: 13
            }

            AmountEntry {
                id: amount

                Layout.topMargin: 16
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
