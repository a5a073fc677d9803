import QtQuick
import QtQuick.Controls
import Tesku.Wallet

// How the chain decided the deposit or withdrawal.
Page {
    id: screen

    required property TxResultController controller

    objectName: "collateralResultScreen"
    title: controller.heading
    Accessible.name: title

    OutcomeView {
        anchors.fill: parent
        outcome: screen.controller.outcome
        heading: screen.title
        onDoneClicked: screen.controller.done()
        onRetryClicked: screen.controller.retry()
    }
}
