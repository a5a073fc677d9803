import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tesku.Wallet

// Whether the wallet's validator is jailed, as the node tells it now, and its unjail with the
// chain's verdict in place.
Page {
    id: screen

    required property UnjailController controller

    objectName: "unjailScreen"
    title: "Unjail Validator"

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

    BusyIndicator {
        objectName: "validatorChecking"
        anchors.centerIn: parent
        visible: !screen.controller.showingResult && screen.controller.checking
        running: visible
        Accessible.name: "Checking the validator"
    }

    ColumnLayout {
        objectName: "validatorCheckFailed"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        visible: !screen.controller.showingResult && screen.controller.checkError.length > 0
        spacing: Theme.space.l

        Label {
            objectName: "validatorCheckError"
            Layout.fillWidth: true
            text: "Failed to check the validator: " + screen.controller.checkError
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }

        FilledButton {
            objectName: "recheckButton"
            Layout.alignment: Qt.AlignHCenter
            text: "Retry"
            onClicked: screen.controller.recheck()
        }
    }

    OutcomeView {
        objectName: "unjailOutcome"
        anchors.fill: parent
        visible: screen.controller.showingResult
        outcome: screen.controller.outcome
        heading: outcome.success ? "Unjail Successful"
                                 : outcome.unconfirmed ? "Submitted — not confirmed yet" : "Unjail Failed"
        copiedNotice: "Hash copied to clipboard"
        onDoneClicked: screen.controller.done()
        onRetryClicked: screen.controller.retry()
    }

    ResponsiveCenter {
        anchors.fill: parent
        maxWidth: 600
        margin: Theme.space.xl
        visible: !screen.controller.showingResult && screen.controller.statusText.length > 0

        ColumnLayout {
            objectName: "unjailView"
            anchors.fill: parent
            spacing: Theme.space.xs

            Pane {
                id: statusCard

                readonly property color toneColor: Theme.palette.tone(screen.controller.statusTone)

                objectName: "validatorStatusCard"
                Layout.fillWidth: true
                Layout.bottomMargin: Theme.space.lPlus
                padding: Theme.space.l

                background: Rectangle {
                    radius: 12
                    color: Qt.rgba(statusCard.toneColor.r, statusCard.toneColor.g, statusCard.toneColor.b, 0.1)
                }

                RowLayout {
                    anchors.fill: parent
                    spacing: Theme.space.m

                    IconImage {
                        objectName: "validatorStatusIcon"
                        Layout.preferredWidth: 28
                        Layout.preferredHeight: 28
                        sourceSize: Qt.size(28, 28)
                        source: "qrc:/Tesku/Wallet/icons/" + screen.controller.statusIcon
                        color: statusCard.toneColor
                    }

                    Label {
                        objectName: "validatorStatusText"
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: screen.controller.statusText
                        wrapMode: Text.Wrap
                    }
                }
            }

            DetailRow {
                label: "Action"

                Label {
                    text: "Unjail Validator"
                    font.pixelSize: Theme.type.subtitle
                }
            }

            DetailRow {
                label: "Validator Address"

                Label {
                    objectName: "validatorAddress"
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: screen.controller.validatorAddress
                    font.family: "monospace"
                    font.pixelSize: Theme.type.label
                    wrapMode: Text.WrapAnywhere
                }
            }

            DetailRow {
                label: "Fee"
                last: true

                Label {
                    objectName: "unjailFee"
                    text: "0 TSK"
                    font.pixelSize: Theme.type.subtitle
                }
            }

            Item {
                Layout.fillHeight: true
            }

            AuthenticationStep {
                Layout.fillWidth: true
                text: "Confirm & Unjail"
                progressName: "Unjailing"
                signing: screen.controller.signing
                ready: screen.controller.jailed
                button.objectName: "confirmUnjailButton"
                indicator.objectName: "unjailingIndicator"
                onConfirmClicked: screen.controller.unjail()
            }
        }
    }
}
