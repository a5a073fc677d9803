import QtQuick
import QtQuick.Controls
import Tesku.Wallet

// How the chain decided the deposit or withdrawal.
Page {
    id: screen

    required property CollateralResultController controller
    readonly property string operation: controller.isDeposit ? "Deposit" : "Withdrawal"

    objectName: "collateralResultScreen"
    title: controller.outcome.success ? operation + " Successful!"
                                      : controller.outcome.unconfirmed ? "Submitted — not confirmed yet"
                                                                       : operation + " Failed"
    Accessible.name: title

    OutcomeView {
        anchors.fill: parent
        outcome: screen.controller.outcome
        heading: screen.title
        onDoneClicked: screen.controller.done()
        onRetryClicked: screen.controller.retry()
    }
}
