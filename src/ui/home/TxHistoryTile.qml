import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tesku.Wallet

// One record of a wallet's history: what it was, with whom, when, and the amount it moved.
ListEntry {
    id: tile

    required property string title
    required property string firstLine
    required property string date
    required property string iconName
    required property int tone
    readonly property color tint: Theme.palette.tone(tone)
    required property string amount

    objectName: "txHistoryTile"
    Accessible.name: [title, firstLine, date, amount].filter(part => part.length > 0).join(", ")
    leftPadding: Theme.space.l
    rightPadding: Theme.space.l
    topPadding: Theme.space.sPlus
    bottomPadding: Theme.space.sPlus

    background: RowHighlight {
        control: tile
    }

    contentItem: RowLayout {
        spacing: Theme.space.mPlus

        Rectangle {
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            radius: 20
            color: Qt.rgba(tile.tint.r, tile.tint.g, tile.tint.b, 0.1)

            IconImage {
                objectName: "txHistoryIcon"
                anchors.centerIn: parent
                source: "qrc:/Tesku/Wallet/icons/" + tile.iconName + ".svg"
                sourceSize.width: 22
                sourceSize.height: 22
                color: tile.tint
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.space.xxs

            Label {
                objectName: "txHistoryTitle"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: tile.title
                font.weight: Font.Medium
                elide: Text.ElideRight
            }

            Label {
                objectName: "txHistoryFirstLine"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: tile.firstLine
                font.family: "monospace"
                font.pixelSize: Theme.type.caption
                elide: Text.ElideRight
            }

            Label {
                objectName: "txHistoryDate"
                visible: tile.date.length > 0
                textFormat: Text.PlainText
                text: tile.date
                font.pixelSize: Theme.type.caption
                color: Theme.palette.secondaryText
            }
        }

        Label {
            objectName: "txHistoryAmount"
            visible: tile.amount.length > 0
            textFormat: Text.PlainText
            text: tile.amount
            color: tile.tint
            font.weight: Font.DemiBold
        }
    }
}
