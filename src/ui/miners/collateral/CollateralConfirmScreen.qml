import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tesku.Wallet

// The deposit or withdrawal as it will be signed, and the one button that signs it.
Page {
    id: screen

    required property CollateralConfirmController controller
    readonly property string action: controller.isDeposit ? "Deposit" : "Withdraw"

    objectName: "collateralConfirmScreen"
    title: "Confirm " + action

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
    }

    ResponsiveCenter {
        anchors.fill: parent
        maxWidth: 600
        margin: Theme.space.xl

        ColumnLayout {
            anchors.fill: parent
            spacing: Theme.space.xs

            DetailRow {
                label: "Action"

                Label {
                    objectName: "action"
                    textFormat: Text.PlainText
                    text: screen.action + " Collateral"
                    font.pixelSize: Theme.type.subtitle
                }
            }

            DetailRow {
                label: "Address"
                hasValue: screen.controller.address.length > 0

                AddressDisplay {
                    objectName: "address"
                    Layout.fillWidth: true
                    Layout.maximumWidth: implicitWidth
                    address: screen.controller.address
                    shorten: true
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
                text: "Confirm & " + screen.action
                progressName: screen.controller.isDeposit ? "Depositing" : "Withdrawing"
                signing: screen.controller.signing
                button.objectName: "confirmCollateralButton"
                indicator.objectName: "executingIndicator"
                onConfirmClicked: screen.controller.confirm()
            }
        }
    }
}
