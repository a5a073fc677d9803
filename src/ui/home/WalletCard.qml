import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tesku.Wallet

// One wallet on the home screen: its name, its address shortened and its balance; the whole
// card opens the wallet.
ListEntry {
    id: card

    required property string name
    required property string address
    required property bool balanceLoading
    required property string balance
    required property string balanceAsOf

    signal tapped

    objectName: "walletCard"
    Accessible.name: name + ", " + (balanceLoading ? "balance loading" : balance + " " + balanceAsOf)
    padding: Theme.space.l
    onClicked: tapped()

    background: Rectangle {
        radius: 12
        color: card.down ? Qt.darker(Material.dialogColor, 1.05) : Material.dialogColor
        border.color: Material.dividerColor
        border.width: 1
    }

    contentItem: ColumnLayout {
        spacing: Theme.space.xsPlus

        RowLayout {
            spacing: Theme.space.m

            IconImage {
                source: "qrc:/Tesku/Wallet/icons/wallet.svg"
                sourceSize.width: 24
                sourceSize.height: 24
                color: Material.primary
            }

            Label {
                objectName: "walletCardName"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: card.name
                font.pixelSize: Theme.type.subheading
                font.weight: Font.Medium
                elide: Text.ElideRight
            }

            IconImage {
                source: "qrc:/Tesku/Wallet/icons/chevron-right.svg"
                sourceSize.width: 20
                sourceSize.height: 20
                color: Theme.palette.secondaryText
            }
        }

        Label {
            objectName: "walletCardAddress"
            textFormat: Text.PlainText
            text: DisplayText.address(card.address, true)
            font.family: "monospace"
            color: Theme.palette.secondaryText
        }

        BusyIndicator {
            objectName: "walletCardBalanceLoading"
            visible: card.balanceLoading
            running: visible
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20
            padding: 0
            Accessible.name: "Loading balance"
        }

        FittingText {
            objectName: "walletCardBalance"
            Layout.fillWidth: true
            visible: !card.balanceLoading
            text: card.balance
            font.pixelSize: Theme.type.title
            font.weight: Font.DemiBold
        }

        Label {
            objectName: "walletCardBalanceAsOf"
            visible: !card.balanceLoading && text.length > 0
            textFormat: Text.PlainText
            text: card.balanceAsOf
            color: Theme.palette.secondaryText
            font.pixelSize: Theme.type.label
        }
    }
}
