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
                onAccepted: amount.forceActiveFocus()

                ToolButton {
                    id: pasteButton

                    objectName: "pasteButton"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    icon.source: "qrc:/Tesku/Wallet/icons/paste.svg"
                    icon.color: Material.secondaryTextColor
                    focusPolicy: Qt.NoFocus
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

            Label {
                Layout.topMargin: 16
                text: "Amount"
                font.pixelSize: 14
                font.weight: Font.Medium
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                ControllerTextField {
                    id: amount

                    objectName: "amountField"
                    Layout.fillWidth: true
                    rightPadding: unitSuffix.width + 16
                    placeholderText: "0"
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    selectByMouse: true
                    Accessible.name: "Amount in " + screen.controller.unit
                    value: screen.controller.amount
                    onEdited: text => screen.controller.editAmount(text)
                    onAccepted: screen.controller.submit()

                    Label {
                        id: unitSuffix

                        objectName: "amountUnitSuffix"
                        anchors.right: parent.right
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        text: screen.controller.unit
                        color: Material.hintTextColor
                    }
                }

                Button {
                    objectName: "maxButton"
                    text: "MAX"
                    flat: true
                    font.weight: Font.Bold
                    Material.foreground: Material.primary
                    Accessible.name: "Maximum amount"
                    onClicked: screen.controller.setMax()
                }
            }

            FieldError {
                objectName: "amountError"
                Layout.fillWidth: true
                text: screen.controller.amountError
                font.pixelSize: 13
            }

            Row {
                Layout.topMargin: 8
                spacing: 8

                Repeater {
                    model: ["TSK", "ntesku"]

                    delegate: ChoiceChip {
                        required property string modelData

                        objectName: "unitChip_" + modelData
                        text: modelData
                        selected: screen.controller.unit === modelData
                        onClicked: screen.controller.switchUnit(modelData)
                    }
                }
            }

            Item {
                Layout.fillHeight: true
            }

            FilledButton {
                objectName: "continueButton"
                Layout.fillWidth: true
                Layout.preferredHeight: 56
                text: "Continue"
                onClicked: screen.controller.submit()
            }
        }
    }
}
