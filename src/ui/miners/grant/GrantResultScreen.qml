import QtQuick
import QtQuick.Controls
import Tesku.Wallet

// How the chain decided the grant: its hash, what went wrong, or that no block has told yet.
Page {
    id: screen

    required property TxResultController controller

    objectName: "grantResultScreen"
    title: controller.heading
    Accessible.name: title

    OutcomeView {
        anchors.fill: parent
        outcome: screen.controller.outcome
        heading: screen.title
        copiedNotice: "Hash copied"
        onDoneClicked: screen.controller.done()
        onRetryClicked: screen.controller.retry()
    }
}
