import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tesku.Wallet

// A wallet's total, with what of it can be spent now and what is still vesting; when the
// figures are the last ones read, since when, and a way to ask again.
Card {
    id: card

    // Base-unit amounts as decimal digits; empty while none was read.
    property string total: ""
    property string spendable: ""
    property string vesting: ""
    property bool displayUnit: true
    // "as of 14:02" while the figures are not current; empty while they are.
    property string asOf: ""

    signal retry

    objectName: "balanceCard"
    padding: Theme.space.lPlus

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.space.s

        Label {
            text: "Total Balance"
            color: Theme.palette.secondaryText
        }

        AmountDisplay {
            objectName: "balanceTotal"
            Layout.fillWidth: true
            amountNtesku: card.total
            displayUnit: card.displayUnit
            font.pixelSize: Theme.type.figureLarge
            font.weight: Font.Bold
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Theme.type.subtitle
        }

        RowLayout {
            Layout.fillWidth: true
            visible: card.asOf.length > 0
            spacing: Theme.space.s

            Label {
                objectName: "balanceAsOf"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: card.asOf
                color: Theme.palette.secondaryText
            }

            TextButton {
                objectName: "balanceAsOfRetryButton"
                text: "Retry"
                onClicked: card.retry()
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: Theme.space.s
            spacing: Theme.space.l

            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                spacing: Theme.space.xxs

                Label {
                    text: "Available"
                    color: Theme.palette.secondaryText
                    font.pixelSize: Theme.type.label
                }

                AmountDisplay {
                    objectName: "balanceSpendable"
                    Layout.fillWidth: true
                    amountNtesku: card.spendable
                    displayUnit: card.displayUnit
                    font.pixelSize: Theme.type.bodyLarge
                    font.weight: Font.Medium
                }
            }

            Rectangle {
                Layout.fillHeight: true
                implicitWidth: 1
                color: Material.dividerColor
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                spacing: Theme.space.xxs

                Label {
                    text: "Vesting"
                    color: Theme.palette.secondaryText
                    font.pixelSize: Theme.type.label
                }

                AmountDisplay {
                    objectName: "balanceVesting"
                    Layout.fillWidth: true
                    amountNtesku: card.vesting
                    displayUnit: card.displayUnit
                    font.pixelSize: Theme.type.bodyLarge
                    font.weight: Font.Medium
                }
            }
        }
    }
}
