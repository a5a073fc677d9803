import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tesku.Wallet

// The transfer as it will leave, and the one button that signs and sends it.
Page {
    id: screen

    required property ConfirmSendController controller

    objectName: "confirmSendScreen"
    title: "Confirm Send"

    header: AppBar {
        title: screen.title
        showBack: true
        onBackClicked: screen.controller.back()
    }

    Keys.onEscapePressed: screen.controller.back()

    Connections {
        target: screen.controller

        function onFailed(message) {
            Notices.show(message, 6000);
        }

        function onIdenticalWaiting() {
            identicalDialog.open();
        }
    }

    ConfirmationDialog {
        id: identicalDialog

        objectName: "identicalTransferDialog"
        width: Math.min(420, screen.width - 48)
        title: "Send Again?"
        actionText: "Send Another"
        cancelButton.objectName: "cancelIdenticalButton"
        actionButton.objectName: "sendAnotherButton"
        onActionClicked: {
            identicalDialog.close();
            screen.controller.confirmAnother();
        }

        Label {
            width: parent.width
            wrapMode: Text.Wrap
            text: "An identical transaction is still waiting to be confirmed. Send another?"
        }
    }

    component Caption: Label {
        font.pixelSize: 13
        color: Theme.palette.secondaryText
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
                exact: true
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

            AuthenticationStep {
                Layout.fillWidth: true
                text: "Confirm & Send"
                progressName: "Sending"
                signing: screen.controller.signing
                working: screen.controller.sending
                button.objectName: "confirmSendButton"
                indicator.objectName: "sendingIndicator"
                onConfirmClicked: screen.controller.confirm()
            }
        }
    }
}
