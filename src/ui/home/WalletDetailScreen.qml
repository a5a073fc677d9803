import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tesku.Wallet

// One wallet: its address, balance and history, and what can be done with it.
Page {
    id: screen

    required property WalletDetailController controller

    objectName: "walletDetailScreen"
    title: controller.found ? controller.name : "Wallet"

    header: AppBar {
        title: screen.title
        showBack: true
        onBackClicked: screen.controller.back()

        AppBarButton {
            objectName: "refreshButton"
            visible: screen.controller.found
            iconName: "refresh"
            label: "Refresh"
            onClicked: screen.controller.refresh()
        }

        AppBarButton {
            objectName: "walletMenuButton"
            visible: screen.controller.found
            iconName: "more"
            label: "More"
            Accessible.description: "Opens the wallet's menu"
            onClicked: walletMenu.popup(this, 0, height)
        }
    }

    Keys.onEscapePressed: screen.controller.back()

    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        // Pages below the top one keep living: only the page on top answers.
        enabled: screen.controller.found && screen.StackView.status === StackView.Active
        onActivated: screen.controller.refresh()
    }

    PopupMenu {
        id: walletMenu

        objectName: "walletMenu"
        title: "Wallet actions"

        MenuEntry {
            objectName: "showSeedPhraseItem"
            text: "Show Seed Phrase"
            onTriggered: screen.controller.showSeedPhrase()
        }

        MenuEntry {
            objectName: "renameWalletItem"
            text: "Rename Wallet"
            onTriggered: renameDialog.open()
        }

        MenuEntry {
            objectName: "deleteWalletItem"
            text: "Delete Wallet"
            Material.foreground: Theme.palette.error
            onTriggered: deleteDialog.open()
        }
    }

    Label {
        objectName: "walletNotFound"
        anchors.centerIn: parent
        visible: !screen.controller.found
        text: "Wallet not found"
    }

    ResponsiveCenter {
        anchors.fill: parent
        maxWidth: 600
        visible: screen.controller.found

        RefreshableListView {
            id: historyList

            objectName: "historyList"
            anchors.fill: parent
            bottomMargin: Theme.space.xl
            model: screen.controller.history
            refreshing: screen.controller.refreshing
            reuseItems: true
            onRefreshRequested: screen.controller.refresh()

            header: ColumnLayout {
                width: ListView.view.width
                spacing: Theme.space.l

                AddressDisplay {
                    objectName: "walletAddress"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: Theme.space.lPlus
                    Layout.maximumWidth: parent.width - 48
                    // Shown to be copied only once it is confirmed against the wallet's phrase.
                    visible: screen.controller.addressProblem.length === 0
                    address: screen.controller.address
                    shorten: true
                }

                Label {
                    objectName: "walletAddressProblem"
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.space.lPlus
                    Layout.leftMargin: Theme.space.xl
                    Layout.rightMargin: Theme.space.xl
                    visible: text.length > 0
                    horizontalAlignment: Text.AlignHCenter
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    text: screen.controller.addressProblem
                    color: screen.controller.addressChecking ? Theme.palette.secondaryText : Theme.palette.error
                }

                BalanceCard {
                    objectName: "balanceCard"
                    Layout.fillWidth: true
                    Layout.leftMargin: Theme.space.xl
                    Layout.rightMargin: Theme.space.xl
                    visible: screen.controller.balanceError.length === 0
                             || screen.controller.balanceAsOf.length > 0
                    total: screen.controller.balance.total
                    spendable: screen.controller.balance.spendable
                    vesting: screen.controller.balance.vesting
                    displayUnit: screen.controller.displayUnit
                    asOf: screen.controller.balanceAsOf
                    onRetry: screen.controller.refresh()

                    // The whole card switches the unit, by pointer, keyboard or screen reader.
                    focusPolicy: Qt.TabFocus
                    Accessible.name: "Total balance " + (screen.controller.displayUnit ? "in TSK" : "in ntesku")
                                     + ", switch the unit"
                    Accessible.onPressAction: screen.controller.toggleUnit()
                    Keys.onSpacePressed: screen.controller.toggleUnit()
                    Keys.onReturnPressed: screen.controller.toggleUnit()
                    Keys.onEnterPressed: screen.controller.toggleUnit()

                    TapHandler {
                        onTapped: screen.controller.toggleUnit()
                    }
                }

                Card {
                    objectName: "balanceErrorCard"
                    Layout.fillWidth: true
                    Layout.leftMargin: Theme.space.xl
                    Layout.rightMargin: Theme.space.xl
                    visible: screen.controller.balanceError.length > 0
                             && screen.controller.balanceAsOf.length === 0
                    padding: Theme.space.lPlus

                    RowLayout {
                        anchors.fill: parent
                        spacing: Theme.space.m

                        IconImage {
                            source: "qrc:/Tesku/Wallet/icons/error.svg"
                            sourceSize.width: 28
                            sourceSize.height: 28
                            color: Theme.palette.error
                        }

                        Label {
                            objectName: "balanceErrorText"
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: "Failed to load balance: " + screen.controller.balanceError
                            wrapMode: Text.Wrap
                        }

                        TextButton {
                            objectName: "retryBalanceButton"
                            text: "Retry"
                            onClicked: screen.controller.refresh()
                        }
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: Theme.space.xl
                    Layout.rightMargin: Theme.space.xl
                    spacing: Theme.space.m

                    FilledButton {
                        objectName: "sendButton"
                        Layout.fillWidth: true
                        // Equal shares of the row, whatever the length of their words.
                        Layout.preferredWidth: 1
                        text: "Send"
                        icon.source: "qrc:/Tesku/Wallet/icons/arrow-up.svg"
                        onClicked: screen.controller.send()
                    }

                    OutlinedButton {
                        objectName: "receiveButton"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        text: "Receive"
                        icon.source: "qrc:/Tesku/Wallet/icons/arrow-down.svg"
                        onClicked: screen.controller.receive()
                    }
                }

                OutlinedButton {
                    objectName: "forHostButton"
                    Layout.fillWidth: true
                    Layout.leftMargin: Theme.space.xl
                    Layout.rightMargin: Theme.space.xl
                    text: "For Host"
                    onClicked: screen.controller.forHost()
                }

                Label {
                    Layout.leftMargin: Theme.space.xl
                    Layout.topMargin: Theme.space.s
                    text: "Transaction History"
                    font.pixelSize: Theme.type.heading
                    font.weight: Font.Medium
                }

                Repeater {
                    objectName: "pendingTransactions"
                    model: screen.controller.pending

                    delegate: PendingTxTile {
                        required property int index

                        Layout.fillWidth: true
                        Layout.leftMargin: Theme.space.xl
                        Layout.rightMargin: Theme.space.xl
                        onDismissClicked: screen.controller.pending.dismiss(index)
                    }
                }

                BusyIndicator {
                    objectName: "historyLoading"
                    Layout.alignment: Qt.AlignHCenter
                    visible: screen.controller.historyLoading
                    running: visible
                    Accessible.name: "Loading history"
                }

                ColumnLayout {
                    objectName: "historyFailed"
                    Layout.alignment: Qt.AlignHCenter
                    visible: screen.controller.historyFailed
                    spacing: Theme.space.s

                    Label {
                        Layout.alignment: Qt.AlignHCenter
                        text: "Failed to load history"
                        color: Theme.palette.secondaryText
                    }

                    OutlinedButton {
                        objectName: "retryHistoryButton"
                        Layout.alignment: Qt.AlignHCenter
                        text: "Retry"
                        onClicked: screen.controller.retryHistory()
                    }
                }

                Label {
                    objectName: "historyIncomplete"
                    Layout.fillWidth: true
                    Layout.leftMargin: Theme.space.xl
                    Layout.rightMargin: Theme.space.xl
                    visible: screen.controller.historyIncomplete
                    text: "Some transactions could not be loaded: the history may be incomplete."
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.type.label
                    color: Theme.palette.secondaryText
                }

                ColumnLayout {
                    objectName: "historyEmpty"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: Theme.space.l
                    visible: !screen.controller.historyLoading && !screen.controller.historyFailed
                             && historyList.count === 0
                    spacing: Theme.space.s

                    IconImage {
                        Layout.alignment: Qt.AlignHCenter
                        source: "qrc:/Tesku/Wallet/icons/receipt.svg"
                        sourceSize.width: 48
                        sourceSize.height: 48
                        color: Theme.palette.secondaryText
                    }

                    Label {
                        text: "No transactions yet"
                        color: Theme.palette.secondaryText
                    }
                }
            }

            delegate: TxHistoryTile {
                required property int index

                x: 8
                width: ListView.view.width - 16
                onClicked: detailSheet.show(screen.controller.history.detail(index))
            }
        }
    }

    FingerprintWait {
        prompt: screen.controller.fingerprint
    }

    TxDetailSheet {
        id: detailSheet
    }

    PlainDialog {
        id: seedDialog

        property var cells: []

        objectName: "seedPhraseDialog"
        anchors.centerIn: parent
        width: Math.min(480, screen.width - 48)
        modal: true
        focus: true
        Overlay.modal: Scrim {
        }
        title: "Seed Phrase"

        GridLayout {
            width: parent.width
            columns: 3
            columnSpacing: Theme.space.m
            rowSpacing: Theme.space.s

            Repeater {
                model: seedDialog.cells

                delegate: Label {
                    required property string modelData

                    objectName: "seedPhraseCell"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: modelData
                    textFormat: Text.PlainText
                    font.family: "monospace"
                }
            }
        }

        footer: DialogButtonBox {
            TextButton {
                objectName: "closeSeedPhraseButton"
                text: "Close"
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            }
        }

        // The words leave memory with the dialog.
        onClosed: cells = []
    }

    Connections {
        target: screen.controller

        function onSeedPhraseShown(cells) {
            seedDialog.cells = cells;
            seedDialog.open();
        }

        function onFailed(message) {
            Notices.show(message, 6000);
        }
    }

    ConfirmationDialog {
        id: renameDialog

        objectName: "renameWalletDialog"
        width: Math.min(400, screen.width - 48)
        title: "Rename Wallet"
        actionText: "Save"
        cancelButton.objectName: "cancelRenameButton"
        actionButton.objectName: "saveRenameButton"
        onAboutToShow: {
            screen.controller.startRename();
            nameField.forceActiveFocus();
        }
        onActionClicked: {
            if (screen.controller.rename()) {
                renameDialog.close();
            }
        }

        ColumnLayout {
            width: parent.width
            spacing: Theme.space.xs

            Label {
                text: "Name"
                color: Material.accent
                font.pixelSize: Theme.type.caption
                Accessible.ignored: true
            }

            ControllerTextField {
                id: nameField

                objectName: "renameField"
                Layout.fillWidth: true
                value: screen.controller.newName
                Accessible.name: "Name"
                onEdited: text => screen.controller.editNewName(text)
                onAccepted: renameDialog.actionClicked()
            }
        }
    }

    ConfirmationDialog {
        id: deleteDialog

        objectName: "deleteWalletDialog"
        width: Math.min(420, screen.width - 48)
        title: "Delete Wallet"
        actionText: "Delete"
        destructive: true
        cancelButton.objectName: "cancelDeleteButton"
        actionButton.objectName: "confirmDeleteButton"
        onActionClicked: {
            deleteDialog.close();
            screen.controller.deleteWallet();
        }

        Label {
            objectName: "deleteWalletText"
            width: parent.width
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: "Are you sure you want to delete \"" + screen.controller.name
                  + "\"?\n\nThis will remove the wallet and its seed phrase from this device. Make sure you have backed up your seed phrase!"
        }
    }
}
