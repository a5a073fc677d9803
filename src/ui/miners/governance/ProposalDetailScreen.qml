import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tesku.Wallet

// One proposal, how its votes stand, and the owner's vote with the chain's verdict in place.
Page {
    id: screen

    required property ProposalDetailController controller

    objectName: "proposalDetailScreen"
    title: "Proposal #" + controller.proposalId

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

    component InfoRow: RowLayout {
        required property string label
        required property string value

        Layout.fillWidth: true
        visible: value.length > 0
        spacing: Theme.space.s

        Label {
            Layout.preferredWidth: 100
            Layout.alignment: Qt.AlignTop
            textFormat: Text.PlainText
            text: parent.label
            color: Theme.palette.secondaryText
        }

        Label {
            Layout.fillWidth: true
            // Chain-authored: never read as markup.
            text: parent.value
            textFormat: Text.PlainText
            wrapMode: Text.WrapAnywhere
        }
    }

    BusyIndicator {
        objectName: "proposalLoading"
        anchors.centerIn: parent
        visible: !screen.controller.showingResult && screen.controller.loading
        running: visible
        Accessible.name: "Loading proposal"
    }

    ColumnLayout {
        objectName: "proposalLoadError"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        visible: !screen.controller.showingResult && screen.controller.loadError.length > 0
        spacing: Theme.space.l

        Label {
            objectName: "proposalLoadErrorText"
            Layout.fillWidth: true
            text: "Failed to load proposal: " + screen.controller.loadError
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }

        FilledButton {
            objectName: "proposalRetryButton"
            Layout.alignment: Qt.AlignHCenter
            text: "Retry"
            onClicked: screen.controller.reload()
        }
    }

    Label {
        objectName: "proposalNotFound"
        anchors.centerIn: parent
        visible: !screen.controller.showingResult && !screen.controller.loading && !screen.controller.found
                 && screen.controller.loadError.length === 0
        text: "Proposal not found"
    }

    OutcomeView {
        objectName: "voteOutcome"
        anchors.fill: parent
        visible: screen.controller.showingResult
        outcome: screen.controller.outcome
        heading: outcome.success ? "Vote Submitted"
                                 : outcome.unconfirmed ? "Submitted — not confirmed yet" : "Vote Failed"
        copiedNotice: "Hash copied to clipboard"
        onDoneClicked: screen.controller.done()
        onRetryClicked: screen.controller.retry()
    }

    ResponsiveCenter {
        anchors.fill: parent
        maxWidth: 600
        visible: !screen.controller.showingResult && screen.controller.found

        ScrollingPane {
            id: scroller

            objectName: "proposalView"
            anchors.fill: parent
            contentHeight: column.implicitHeight + 48

            ColumnLayout {
                id: column

                x: 24
                y: 24
                width: scroller.width - 48
                spacing: Theme.space.m

                Label {
                    objectName: "proposalTitle"
                    Layout.fillWidth: true
                    text: screen.controller.title
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.type.titleLarge
                    font.bold: true
                    wrapMode: Text.Wrap
                }

                StatusChip {
                    chipText: screen.controller.chipText
                    tone: screen.controller.chipTone
                }

                Label {
                    Layout.topMargin: Theme.space.xs
                    visible: screen.controller.summary.length > 0
                    text: "Summary"
                    font.weight: Font.Medium
                }

                Label {
                    objectName: "proposalSummary"
                    Layout.fillWidth: true
                    visible: screen.controller.summary.length > 0
                    text: screen.controller.summary
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                }

                Divider {
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.space.s
                    Layout.bottomMargin: Theme.space.s
                }

                InfoRow {
                    objectName: "typeRow"
                    label: "Type"
                    value: screen.controller.typeText
                }

                InfoRow {
                    objectName: "proposerRow"
                    label: "Proposer"
                    value: screen.controller.proposer
                }

                InfoRow {
                    objectName: "votingPeriodRow"
                    label: "Voting Period"
                    value: screen.controller.votingPeriod
                }

                Label {
                    objectName: "tallyHeading"
                    Layout.topMargin: Theme.space.s
                    textFormat: Text.PlainText
                    text: screen.controller.tallyHeading
                    font.pixelSize: Theme.type.subheading
                    font.weight: Font.Medium
                }

                Repeater {
                    objectName: "tallyBars"
                    model: screen.controller.tally

                    TallyBar {
                        required property var modelData

                        Layout.fillWidth: true
                        label: modelData.label
                        percent: modelData.percent
                        fraction: modelData.fraction
                        tone: modelData.tone
                    }
                }

                Divider {
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.space.s
                    Layout.bottomMargin: Theme.space.s
                }

                ColumnLayout {
                    objectName: "castVote"
                    Layout.fillWidth: true
                    visible: screen.controller.votingOpen
                    spacing: Theme.space.s

                    Label {
                        text: "Cast Your Vote"
                        font.pixelSize: Theme.type.subheading
                        font.weight: Font.Medium
                    }

                    Repeater {
                        model: screen.controller.options

                        VoteOptionButton {
                            required property var modelData

                            objectName: "voteOption" + modelData.option
                            Layout.fillWidth: true
                            text: modelData.label
                            tone: modelData.tone
                            selected: screen.controller.selectedOption === modelData.option
                            onClicked: screen.controller.select(modelData.option)
                        }
                    }

                    AuthenticationStep {
                        Layout.fillWidth: true
                        Layout.topMargin: Theme.space.s
                        text: "Submit Vote"
                        progressName: "Voting"
                        signing: screen.controller.signing
                        ready: screen.controller.selectedOption !== 0
                        button.objectName: "submitVoteButton"
                        indicator.objectName: "votingIndicator"
                        onConfirmClicked: screen.controller.submit()
                    }
                }

                Pane {
                    objectName: "votingEnded"
                    Layout.fillWidth: true
                    visible: !screen.controller.votingOpen
                    padding: Theme.space.l

                    background: Rectangle {
                        radius: 8
                        color: Qt.rgba(Material.foreground.r, Material.foreground.g, Material.foreground.b, 0.06)
                    }

                    RowLayout {
                        anchors.fill: parent
                        spacing: Theme.space.m

                        IconImage {
                            Layout.preferredWidth: 22
                            Layout.preferredHeight: 22
                            sourceSize: Qt.size(22, 22)
                            source: "qrc:/Tesku/Wallet/icons/info.svg"
                            color: Theme.palette.secondaryText
                        }

                        Label {
                            Layout.fillWidth: true
                            text: "Voting has ended for this proposal."
                            wrapMode: Text.Wrap
                            color: Theme.palette.secondaryText
                        }
                    }
                }
            }
        }
    }
}
