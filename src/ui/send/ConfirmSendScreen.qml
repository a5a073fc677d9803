import QtQuick
import QtQuick.Controls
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

    ResponsiveCenter {
        anchors.fill: parent
        maxWidth: 600
        margin: Theme.space.xl

        ColumnLayout {
            anchors.fill: parent
            spacing: Theme.space.xs

            DetailRow {
                visible: screen.controller.fromAddress.length > 0
                label: "From"

                AddressDisplay {
                    objectName: "fromAddress"
                    Layout.fillWidth: true
                    Layout.maximumWidth: implicitWidth
                    address: screen.controller.fromAddress
                    shorten: true
                }
            }

            DetailRow {
                label: "To"

                AddressDisplay {
                    objectName: "toAddress"
                    Layout.fillWidth: true
                    Layout.maximumWidth: implicitWidth
                    address: screen.controller.toAddress
                }
            }

            DetailRow {
                label: "Amount"

                AmountDisplay {
                    objectName: "amount"
                    amountNtesku: screen.controller.amountNtesku
                    exact: true
                    font.weight: Font.Medium
                }
            }

            DetailRow {
                label: "Fee"
                last: true

                Label {
                    objectName: "fee"
                    text: "0 TSK"
                    font.pixelSize: Theme.type.subtitle
                    Accessible.name: "Fee " + text
                }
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
