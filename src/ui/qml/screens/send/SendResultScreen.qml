import QtQuick
import QtQuick.Controls
import Tesku.Wallet

// How the chain decided the transfer: its hash, what went wrong, or that no block has told yet.
Page {
    id: screen

    required property SendResultController controller

    objectName: "sendResultScreen"
    title: controller.success ? "Transaction Sent!"
                              : controller.unconfirmed ? "Submitted — not confirmed yet" : "Transaction Failed"
    Accessible.name: title

    OutcomeView {
        anchors.fill: parent
        success: screen.controller.success
        unconfirmed: screen.controller.unconfirmed
        checking: screen.controller.checking
        heading: screen.title
        txhash: screen.controller.txhash
        error: screen.controller.error
        onCopyHashClicked: screen.controller.copyHash()
        onDoneClicked: screen.controller.done()
        onRetryClicked: screen.controller.retry()
        onCheckAgainClicked: screen.controller.checkAgain()
    }

    Connections {
        target: screen.controller

        function onStillUnconfirmed() {
            Notices.show("Not confirmed yet", 4000);
        }
    }
}
