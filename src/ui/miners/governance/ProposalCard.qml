import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tesku.Wallet

// One proposal in a governance tab: its number and title, where it stands and when it ends.
ItemDelegate {
    id: card

    required property string proposalId
    required property string title
    required property string chipText
    required property int chipTone
    required property string timeText

    objectName: "proposalCard"
    Accessible.onPressAction: if (enabled) clicked()
    padding: 16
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
        spacing: 12

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8

            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                Label {
                    Layout.alignment: Qt.AlignTop
                    text: "#" + card.proposalId
                    textFormat: Text.PlainText
                    font.pixelSize: 13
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
                spacing: 12

                StatusChip {
                    chipText: card.chipText
                    tone: card.chipTone
                }

                Label {
                    objectName: "proposalCardTime"
                    visible: card.timeText.length > 0
                    textFormat: Text.PlainText
                    text: card.timeText
                    font.pixelSize: 12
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
