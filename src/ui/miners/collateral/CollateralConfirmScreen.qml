import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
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
                text: "Action"
            }

            Label {
                objectName: "action"
                textFormat: Text.PlainText
                text: screen.action + " Collateral"
                font.pixelSize: 16
            }

            Divider {
            }

            Caption {
                text: "Address"
            }

            AddressDisplay {
                objectName: "address"
                Layout.maximumWidth: parent.width
                visible: screen.controller.address.length > 0
                address: screen.controller.address
                shorten: true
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
