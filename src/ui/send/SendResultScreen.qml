import QtQuick
import QtQuick.Controls
import Tesku.Wallet

// How the chain decided the transfer: its hash, what went wrong, or that no block has told yet.
Page {
    id: screen

    required property TxResultController controller

    objectName: "sendResultScreen"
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
