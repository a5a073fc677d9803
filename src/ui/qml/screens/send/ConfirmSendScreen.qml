import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tesku.Wallet

// The transfer as it will leave, and the one button that signs and sends it.
Page {
    id: screen

    required property ConfirmSendController controller
    // Handed on by the router; the controller already holds them.
    property string toAddress
    property string amountNtesku

    objectName: "confirmSendScreen"
    title: "Confirm Send"

    header: AppBar {
        title: screen.title
        showBack: true
        onBackClicked: screen.controller.back()
    }

    Keys.onEscapePressed: screen.controller.back()

    component Caption: Label {
        font.pixelSize: 13
        color: Material.hintTextColor
    }

    component Divider: Rectangle {
        Layout.fillWidth: true
        Layout.topMargin: 8
        Layout.bottomMargin: 8
        implicitHeight: 1
        color: Material.dividerColor
    }

    ResponsiveCenter {
        anchors.fill: parent
        maxWidth: 600
        margin: 24

        ColumnLayout {
            anchors.fill: parent
            spacing: 4

            Caption {
                visible: screen.controller.fromAddress.length > 0
                text: "From"
            }

            AddressDisplay {
                objectName: "fromAddress"
                Layout.maximumWidth: parent.width
                visible: screen.controller.fromAddress.length > 0
                address: screen.controller.fromAddress
                shorten: true
            }

            Divider {
                visible: screen.controller.fromAddress.length > 0
            }

            Caption {
                text: "To"
            }

            AddressDisplay {
                objectName: "toAddress"
                Layout.maximumWidth: parent.width
                address: screen.controller.toAddress
            }

            Divider {
            }

            Caption {
                text: "Amount"
            }

            AmountDisplay {
                objectName: "amount"
                amountNtesku: screen.controller.amountNtesku
                displayUnit: true
                font.weight: Font.Medium
            }

            Divider {
            }

            Caption {
                text: "Fee"
            }

            Label {
                objectName: "fee"
                text: "0 TSK"
                font.pixelSize: 16
                Accessible.name: "Fee " + text
            }

            Item {
                Layout.fillHeight: true
            }

            BusyIndicator {
                objectName: "sendingIndicator"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredHeight: 56
                visible: screen.controller.sending
                running: visible
                Accessible.name: "Sending"
            }

            FilledButton {
                id: confirmButton

                objectName: "confirmSendButton"
                Layout.fillWidth: true
                Layout.preferredHeight: 56
                visible: !screen.controller.sending
                enabled: !screen.controller.authenticating
                text: screen.controller.authenticating ? "Authenticating..." : "Confirm & Send"
                onClicked: screen.controller.confirm()

                // A plain label: the button's own would read the "&" as a shortcut mark.
                contentItem: Label {
                    text: confirmButton.text
                    font.family: confirmButton.font.family
                    font.pixelSize: confirmButton.font.pixelSize
                    font.weight: confirmButton.font.weight
                    font.capitalization: Font.AllUppercase
                    color: confirmButton.enabled ? confirmButton.Material.foreground
                                                 : confirmButton.Material.hintTextColor
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                }
            }
        }
    }
}
