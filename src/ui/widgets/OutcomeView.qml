import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tesku.Wallet

// How a transaction sent to the chain ended: a tick and its hash to copy, a cross and what the
// chain or the wallet said went wrong, or, while no block has told its fate, a warning, its hash
// and a way to look it up again; then Done, and Retry only after a failure.
ResponsiveCenter {
    id: view

    // The verdict on show; the view copies its hash and looks it up again itself.
    required property TxOutcome outcome
    required property string heading
    // What the brief notice says once the hash is on the clipboard.
    property string copiedNotice: "Hash copied"
    readonly property bool success: outcome.success
    // Sent, and no block has told its fate yet: sending it again could move the funds twice.
    readonly property bool unconfirmed: outcome.unconfirmed

    signal doneClicked
    signal retryClicked

    maxWidth: 600
    margin: Theme.space.xl

    ColumnLayout {
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        spacing: Theme.space.l

        IconImage {
            objectName: "resultIcon"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 88
            Layout.preferredHeight: 88
            sourceSize: Qt.size(88, 88)
            source: view.success ? "qrc:/Tesku/Wallet/icons/check_circle.svg"
                                 : view.unconfirmed ? "qrc:/Tesku/Wallet/icons/warning.svg"
                                                    : "qrc:/Tesku/Wallet/icons/error.svg"
            color: view.success ? Theme.palette.success
                                : view.unconfirmed ? Theme.palette.warning : Theme.palette.error
            Accessible.role: Accessible.Graphic
            Accessible.name: view.success ? "Success" : view.unconfirmed ? "Not confirmed yet" : "Failure"
        }

        Label {
            objectName: "resultTitle"
            Layout.alignment: Qt.AlignHCenter
            textFormat: Text.PlainText
            text: view.heading
            font.pixelSize: Theme.type.headline
            font.bold: true
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.topMargin: Theme.space.s
            visible: (view.success || view.unconfirmed) && view.outcome.txhash.length > 0
            spacing: Theme.space.xsPlus

            Label {
                Layout.alignment: Qt.AlignHCenter
                text: "Transaction Hash"
                font.pixelSize: Theme.type.label
                color: Theme.palette.secondaryText
            }

            AbstractButton {
                objectName: "txHash"
                Accessible.onPressAction: if (enabled) clicked()
                Layout.fillWidth: true
                padding: Theme.space.m
                hoverEnabled: true
                Accessible.name: "copy transaction hash " + view.outcome.txhash
                onClicked: {
                    view.outcome.copyHash();
                    Notices.show(view.copiedNotice, 4000);
                }

                contentItem: RowLayout {
                    spacing: Theme.space.s

                    Label {
                        objectName: "txHashText"
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: view.outcome.txhash
                        font.family: "monospace"
                        font.pixelSize: Theme.type.label
                        wrapMode: Text.WrapAnywhere
                        horizontalAlignment: Text.AlignHCenter
                    }

                    Image {
                        Layout.preferredWidth: 16
                        Layout.preferredHeight: 16
                        sourceSize: Qt.size(16, 16)
                        source: "qrc:/Tesku/Wallet/icons/copy.svg"
                        Accessible.name: "copy"
                    }
                }

                background: Rectangle {
                    radius: 8
                    color: Qt.rgba(Material.foreground.r, Material.foreground.g, Material.foreground.b,
                                   parent.hovered ? 0.09 : 0.05)
                }
            }
        }

        Label {
            objectName: "resultError"
            Layout.fillWidth: true
            Layout.topMargin: Theme.space.s
            visible: !view.success && !view.unconfirmed && view.outcome.error.length > 0
            // The chain's or the node's words: never read as markup.
            text: view.outcome.error
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            padding: Theme.space.m
            color: Theme.palette.onErrorContainer

            background: Rectangle {
                radius: 8
                color: Theme.palette.errorContainer
            }
        }

        Label {
            objectName: "unconfirmedNote"
            Layout.fillWidth: true
            Layout.topMargin: Theme.space.s
            visible: view.unconfirmed
            text: "The chain has not confirmed this transaction yet, and it may still go through. Check again before sending it a second time."
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }

        OutlinedButton {
            objectName: "checkAgainButton"
            Layout.fillWidth: true
            Layout.topMargin: Theme.space.s
            visible: view.unconfirmed
            enabled: !view.outcome.checking
            text: view.outcome.checking ? "Checking..." : "Check Again"
            onClicked: view.outcome.checkAgain()
        }

        FilledButton {
            objectName: "doneButton"
            Layout.fillWidth: true
            Layout.topMargin: Theme.space.l
            text: "Done"
            onClicked: view.doneClicked()
        }

        OutlinedButton {
            objectName: "retryButton"
            Layout.fillWidth: true
            visible: !view.success && !view.unconfirmed
            text: "Retry"
            onClicked: view.retryClicked()
        }
    }

    Connections {
        target: view.outcome

        function onStillUnconfirmed() {
            Notices.show("Not confirmed yet", 4000);
        }
    }
}
