import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tesku.Wallet

// One proposal in a governance tab: its number and title, where it stands and when it ends.
ListEntry {
    id: card

    required property string proposalId
    required property string title
    required property string chipText
    required property int chipTone
    required property string timeText

    objectName: "proposalCard"
    padding: Theme.space.l
    Accessible.name: "Proposal " + proposalId + ", " + title + ", " + chipText
                     + (timeText.length > 0 ? ", " + timeText : "")

    background: Rectangle {
        color: card.hovered || card.visualFocus
               ? Qt.rgba(Material.foreground.r, Material.foreground.g, Material.foreground.b, 0.05)
               : "transparent"

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Qt.rgba(Material.foreground.r, Material.foreground.g, Material.foreground.b, 0.08)
        }
    }

    contentItem: RowLayout {
        spacing: Theme.space.m

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.space.s

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.space.s

                Label {
                    Layout.alignment: Qt.AlignTop
                    text: "#" + card.proposalId
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.type.label
                    color: Theme.palette.secondaryText
                }

                Label {
                    objectName: "proposalCardTitle"
                    Layout.fillWidth: true
                    // Written by whoever submitted the proposal: never read as markup.
                    text: card.title
                    textFormat: Text.PlainText
                    font.weight: Font.Bold
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }

            RowLayout {
                spacing: Theme.space.m

                StatusChip {
                    chipText: card.chipText
                    tone: card.chipTone
                }

                Label {
                    objectName: "proposalCardTime"
                    visible: card.timeText.length > 0
                    textFormat: Text.PlainText
                    text: card.timeText
                    font.pixelSize: Theme.type.caption
                    color: Theme.palette.secondaryText
                }
            }
        }

        IconImage {
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20
            sourceSize: Qt.size(20, 20)
            source: "qrc:/Tesku/Wallet/icons/chevron-right.svg"
            color: Theme.palette.secondaryText
        }
    }
}
