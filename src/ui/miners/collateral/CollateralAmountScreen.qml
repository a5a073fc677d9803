import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tesku.Wallet

// How much collateral to deposit or to withdraw, and in which unit.
Page {
    id: screen

    required property CollateralAmountController controller

    objectName: "collateralAmountScreen"
    title: controller.isDeposit ? "Deposit Collateral" : "Withdraw Collateral"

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
            spacing: Theme.space.l

            Label {
                objectName: "currentCollateral"
                Layout.fillWidth: true
                visible: !screen.controller.isDeposit
                textFormat: Text.PlainText
                text: "Current collateral: "
                      + (screen.controller.currentCollateral.length > 0 ? screen.controller.currentCollateral : "--")
                color: Theme.palette.secondaryText
                wrapMode: Text.Wrap
            }

            AmountEntry {
                Layout.fillWidth: true
                input: screen.controller.amount
                field.focus: true
                onAccepted: screen.controller.submit()
            }

            Item {
                Layout.fillHeight: true
            }

            FilledButton {
                objectName: "continueButton"
                Layout.fillWidth: true
                text: "Continue"
                onClicked: screen.controller.submit()
            }
        }
    }
}
