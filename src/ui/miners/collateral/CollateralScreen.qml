import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tesku.Wallet

// The active wallet's collateral, what is being released of it, and the ways to change it.
Page {
    id: screen

    required property CollateralController controller

    objectName: "collateralScreen"
    title: "Collateral"

    header: AppBar {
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

    Keys.onEscapePressed: screen.controller.back()

    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        // Pages below the top one keep living: only the page on top answers.
        enabled: screen.StackView.status === StackView.Active
        onActivated: screen.controller.refresh()
    }

    ResponsiveCenter {
        anchors.fill: parent
        maxWidth: 600

        RefreshableListView {
            id: list

            objectName: "collateralList"
            anchors.fill: parent
            model: screen.controller.unbonding
            spacing: Theme.space.s
            // The load runs on without holding the list: the pull ends at once.
            onRefreshRequested: screen.controller.refresh()

            header: ColumnLayout {
                width: ListView.view.width
                spacing: Theme.space.l

                Card {
                    objectName: "collateralCard"
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.space.l
                    padding: Theme.space.lPlus

                    ColumnLayout {
                        anchors.fill: parent
                        spacing: Theme.space.s

                        Label {
                            text: "Current Collateral"
                            font.pixelSize: Theme.type.body
                            color: Theme.palette.secondaryText
                        }

                        BusyIndicator {
                            objectName: "collateralLoading"
                            Layout.preferredWidth: 36
                            Layout.preferredHeight: 36
                            visible: screen.controller.collateralPending
                            running: visible
                            Accessible.name: "Loading collateral"
                        }

                        Label {
                            objectName: "collateralAmount"
                            visible: !screen.controller.collateralPending
                            textFormat: Text.PlainText
                            text: screen.controller.collateral.length > 0 ? screen.controller.collateral : "--"
                            Layout.fillWidth: true
                            font.pixelSize: Theme.type.display
                            font.bold: true
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: Theme.type.subtitle
                            Accessible.name: "Current collateral " + text
                        }
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.space.m

                    FilledButton {
                        objectName: "depositButton"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        text: "Deposit"
                        icon.source: "qrc:/Tesku/Wallet/icons/add.svg"
                        enabled: !screen.controller.loading
                        onClicked: screen.controller.deposit()
                    }

                    OutlinedButton {
                        objectName: "withdrawButton"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        text: "Withdraw"
                        icon.source: "qrc:/Tesku/Wallet/icons/remove.svg"
                        enabled: !screen.controller.loading
                        onClicked: screen.controller.withdraw()
                    }
                }

                Label {
                    objectName: "collateralLoadError"
                    Layout.fillWidth: true
                    visible: screen.controller.loadError.length > 0
                    // The node's words: never read as markup.
                    text: "Failed to load collateral: " + screen.controller.loadError
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    padding: Theme.space.m
                    color: Theme.palette.onErrorContainer

                    background: Rectangle {
                        radius: 8
                        color: Theme.palette.errorContainer
                    }
                }

                FilledButton {
                    objectName: "collateralRetryButton"
                    Layout.alignment: Qt.AlignHCenter
                    visible: screen.controller.loadError.length > 0
                    text: "Retry"
                    onClicked: screen.controller.refresh()
                }

                Label {
                    objectName: "unbondingHeading"
                    Layout.topMargin: Theme.space.s
                    visible: list.count > 0
                    text: "Unbonding"
                    font.pixelSize: Theme.type.heading
                    font.weight: Font.Medium
                }
            }

            delegate: Card {
                required property var modelData

                objectName: "unbondingEntry"
                width: ListView.view.width
                padding: Theme.space.l
                Accessible.role: Accessible.ListItem
                Accessible.name: modelData.amount + ", completion epoch " + modelData.completionEpoch

                RowLayout {
                    anchors.fill: parent
                    spacing: Theme.space.l

                    IconImage {
                        Layout.preferredWidth: 28
                        Layout.preferredHeight: 28
                        sourceSize: Qt.size(28, 28)
                        source: "qrc:/Tesku/Wallet/icons/hourglass.svg"
                        color: Theme.palette.warning
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.space.xxs

                        Label {
                            objectName: "unbondingAmount"
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: modelData.amount
                            font.pixelSize: Theme.type.subtitle
                            font.weight: Font.Medium
                        }

                        Label {
                            objectName: "unbondingEpoch"
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: "Completion epoch: " + modelData.completionEpoch
                            font.pixelSize: Theme.type.label
                            color: Theme.palette.secondaryText
                        }
                    }
                }
            }

            footer: ColumnLayout {
                width: ListView.view.width
                height: visible ? 240 : 0
                visible: screen.controller.empty
                spacing: Theme.space.m

                Item {
                    Layout.fillHeight: true
                }

                IconImage {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: 56
                    Layout.preferredHeight: 56
                    sourceSize: Qt.size(56, 56)
                    source: "qrc:/Tesku/Wallet/icons/shield.svg"
                    color: Theme.palette.secondaryText
                }

                Label {
                    objectName: "noCollateralText"
                    Layout.alignment: Qt.AlignHCenter
                    text: "No collateral yet"
                    color: Theme.palette.secondaryText
                }

                Item {
                    Layout.fillHeight: true
                }
            }
        }
    }
}
