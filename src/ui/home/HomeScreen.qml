import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tesku.Wallet

// The wallets with their balances, and the node the wallet talks to.
Page {
    id: screen

    required property HomeController controller

    objectName: "homeScreen"
    title: "Tesku Wallet"

    header: AppBar {
        title: screen.title

        AppBarButton {
            objectName: "refreshButton"
            iconName: "refresh"
            label: "Refresh"
            onClicked: screen.controller.refresh()
        }

        AppBarButton {
            objectName: "settingsButton"
            iconName: "settings"
            label: "Settings"
            onClicked: screen.controller.openSettings()
        }
    }

    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        // Pages below the top one keep living: only the page on top answers.
        enabled: screen.StackView.status === StackView.Active
        onActivated: screen.controller.refresh()
    }

    ResponsiveCenter {
        anchors.fill: parent
        maxWidth: 600
        margin: Theme.space.xl
        visible: walletList.count === 0

        ColumnLayout {
            anchors.centerIn: parent
            spacing: Theme.space.l

            IconImage {
                Layout.alignment: Qt.AlignHCenter
                source: "qrc:/Tesku/Wallet/icons/wallet.svg"
                sourceSize.width: 80
                sourceSize.height: 80
                color: Theme.palette.secondaryText
            }

            Label {
                objectName: "noWalletsText"
                Layout.alignment: Qt.AlignHCenter
                text: "No wallets yet"
                font.pixelSize: Theme.type.heading
                color: Theme.palette.secondaryText
            }

            FilledButton {
                objectName: "createWalletButton"
                Layout.alignment: Qt.AlignHCenter
                text: "Create Wallet"
                onClicked: screen.controller.createWallet()
            }
        }
    }

    ResponsiveCenter {
        anchors.fill: parent
        maxWidth: 600
        visible: walletList.count > 0

        RefreshableListView {
            id: walletList

            objectName: "walletList"
            anchors.fill: parent
            topMargin: Theme.space.l
            bottomMargin: Theme.space.xl
            spacing: Theme.space.m
            model: screen.controller.wallets
            onRefreshRequested: screen.controller.refresh()

            header: ListEntry {
                objectName: "nodeRow"
                focusPolicy: Qt.StrongFocus
                width: ListView.view.width
                height: screen.controller.hasNode ? implicitHeight + 12 : 0
                visible: screen.controller.hasNode
                leftPadding: Theme.space.xl
                rightPadding: Theme.space.xl
                Accessible.name: ["Node " + screen.controller.nodeLabel, screen.controller.nodeHealth,
                                  screen.controller.nodeStatus].filter(part => part.length > 0).join(", ")
                onClicked: screen.controller.openNodes()

                contentItem: RowLayout {
                    spacing: Theme.space.s

                    Rectangle {
                        objectName: "nodeDot"
                        width: 10
                        height: 10
                        radius: 5
                        color: Theme.palette.tone(screen.controller.nodeTone)
                    }

                    Label {
                        objectName: "nodeLabel"
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: screen.controller.nodeLabel
                        elide: Text.ElideRight
                    }

                    Label {
                        objectName: "nodeStatus"
                        visible: text.length > 0
                        textFormat: Text.PlainText
                        text: screen.controller.nodeStatus
                        color: Theme.palette.secondaryText
                        font.pixelSize: Theme.type.label
                    }

                    IconImage {
                        source: "qrc:/Tesku/Wallet/icons/chevron-right.svg"
                        sourceSize.width: 20
                        sourceSize.height: 20
                        color: Theme.palette.secondaryText
                    }
                }
            }

            delegate: WalletCard {
                required property string walletId
                // Kept from the card's creation: the screen may be gone before its cards are.
                readonly property WalletCardsModel cards: screen.controller.wallets

                x: 24
                width: ListView.view.width - 48
                onTapped: screen.controller.openWallet(walletId)
                Component.onCompleted: cards.cardShown(address)
                Component.onDestruction: if (cards) cards.cardHidden(address)
            }

            footer: Item {
                width: ListView.view.width
                height: addWallet.height + 12

                OutlinedButton {
                    id: addWallet

                    objectName: "addWalletButton"
                    x: 24
                    y: 12
                    width: parent.width - 48
                    text: "Add Wallet"
                    onClicked: screen.controller.addWallet()
                }
            }
        }
    }
}
