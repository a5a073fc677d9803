import QtQuick
import QtQuick.Controls
import Tesku.Wallet

// How the transfer ended: its hash, or what the node or the wallet said went wrong.
Page {
    id: screen

    required property SendResultController controller

    objectName: "sendResultScreen"
    title: controller.success ? "Transaction Sent!" : "Transaction Failed"
    Accessible.name: title

    OutcomeView {
        anchors.fill: parent
        success: screen.controller.success
        heading: screen.title
        txhash: screen.controller.txhash
        error: screen.controller.error
        onCopyHashClicked: screen.controller.copyHash()
        onDoneClicked: screen.controller.done()
        onRetryClicked: screen.controller.retry()
    }
}
