import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tesku.Wallet

// The proposals in three tabs: all, those open for votes, and the closed ones.
Page {
    id: screen

    required property GovernanceController controller

    objectName: "governanceScreen"
    title: "Governance"

    header: ColumnLayout {
        spacing: 0

        AppBar {
            Layout.fillWidth: true
            title: screen.title
            showBack: true
            onBackClicked: screen.controller.back()

            AppBarButton {
                objectName: "refreshButton"
                iconName: "refresh"
                label: "Refresh"
                onClicked: screen.controller.refresh()
            }
        }

        TabBar {
            id: tabs

            objectName: "governanceTabs"
            Layout.fillWidth: true

            TabItem {
                objectName: "allTab"
                text: "All"
            }

            TabItem {
                objectName: "activeTab"
                text: "Active"
            }

            TabItem {
                objectName: "closedTab"
                text: "Closed"
            }
        }
    }

    Keys.onEscapePressed: screen.controller.back()

    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        // Pages below the top one keep living: only the page on top answers.
        enabled: screen.StackView.status === StackView.Active
        onActivated: screen.controller.refresh()
    }

    BusyIndicator {
        objectName: "proposalsLoading"
        anchors.centerIn: parent
        visible: screen.controller.loading
        running: visible
        Accessible.name: "Loading proposals"
    }

    ColumnLayout {
        objectName: "proposalsError"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        visible: !screen.controller.loading && screen.controller.error.length > 0
        spacing: Theme.space.l

        IconImage {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 56
            Layout.preferredHeight: 56
            sourceSize: Qt.size(56, 56)
            source: "qrc:/Tesku/Wallet/icons/error.svg"
            color: Theme.palette.error
        }

        Label {
            objectName: "proposalsErrorText"
            Layout.fillWidth: true
            text: "Failed to load proposals: " + screen.controller.error
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }

        FilledButton {
            objectName: "proposalsRetryButton"
            Layout.alignment: Qt.AlignHCenter
            text: "Retry"
            onClicked: screen.controller.refresh()
        }
    }

    StackLayout {
        anchors.fill: parent
        visible: !screen.controller.loading && screen.controller.error.length === 0
        currentIndex: tabs.currentIndex

        Repeater {
            model: [
                { name: "allProposals", proposals: screen.controller.all, empty: "No proposals found" },
                { name: "activeProposals", proposals: screen.controller.active, empty: "No active proposals" },
                { name: "closedProposals", proposals: screen.controller.closed, empty: "No closed proposals" }
            ]

            ResponsiveCenter {
                id: tab

                required property var modelData

                maxWidth: 600

                RefreshableListView {
                    objectName: tab.modelData.name
                    anchors.fill: parent
                    model: tab.modelData.proposals
                    refreshing: screen.controller.refreshing
                    onRefreshRequested: screen.controller.refresh()

                    // An empty list still scrolls, so that it can be pulled.
                    header: ColumnLayout {
                        width: ListView.view.width
                        height: ListView.view.count === 0 ? 300 : 0
                        visible: ListView.view.count === 0
                        spacing: Theme.space.m

                        Item {
                            Layout.fillHeight: true
                        }

                        IconImage {
                            Layout.alignment: Qt.AlignHCenter
                            Layout.preferredWidth: 56
                            Layout.preferredHeight: 56
                            sourceSize: Qt.size(56, 56)
                            source: "qrc:/Tesku/Wallet/icons/ballot.svg"
                            color: Theme.palette.secondaryText
                        }

                        Label {
                            objectName: "emptyProposalsText"
                            Layout.alignment: Qt.AlignHCenter
                            textFormat: Text.PlainText
                            text: tab.modelData.empty
                            color: Theme.palette.secondaryText
                        }

                        Item {
                            Layout.fillHeight: true
                        }
                    }

                    delegate: ProposalCard {
                        width: ListView.view.width
                        onClicked: screen.controller.open(proposalId)
                    }
                }
            }
        }
    }
}
