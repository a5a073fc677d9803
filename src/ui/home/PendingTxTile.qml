import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tesku.Wallet

// A transaction the history does not show yet: greyed while the chain has not decided it,
// marked in red with the chain's words when it was refused, until dismissed.
Pane {
    id: tile

    required property string title
    required property string counterparty
    required property string amount
    required property string status
    required property bool failed

    signal dismissClicked

    objectName: "pendingTxTile"
    padding: Theme.space.m
    opacity: tile.failed ? 1 : 0.6
    Accessible.role: Accessible.ListItem
    Accessible.name: title + ", " + status + (amount.length > 0 ? ", " + amount : "")

    background: Rectangle {
        radius: 8
        color: tile.failed ? Theme.palette.errorContainer
                           : Qt.rgba(Material.foreground.r, Material.foreground.g, Material.foreground.b, 0.05)
    }

    contentItem: RowLayout {
        spacing: Theme.space.m

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.space.xxs

            Label {
                objectName: "pendingTxTitle"
                Layout.fillWidth: true
                text: tile.title + (tile.amount.length > 0 ? "  " + tile.amount : "")
                textFormat: Text.PlainText
                font.weight: Font.Medium
                elide: Text.ElideRight
            }

            Label {
                Layout.fillWidth: true
                visible: tile.counterparty.length > 0
                text: DisplayText.address(tile.counterparty, true)
                textFormat: Text.PlainText
                font.family: "monospace"
                font.pixelSize: Theme.type.caption
                elide: Text.ElideRight
            }

            Label {
                objectName: "pendingTxStatus"
                Layout.fillWidth: true
                // The chain's words: never read as markup.
                text: tile.status
                textFormat: Text.PlainText
                font.pixelSize: Theme.type.caption
                wrapMode: Text.Wrap
                color: tile.failed ? Theme.palette.onErrorContainer : Theme.palette.secondaryText
            }
        }

        TextButton {
            objectName: "dismissPendingTxButton"
            visible: tile.failed
            text: "Dismiss"
            onClicked: tile.dismissClicked()
        }
    }
}
