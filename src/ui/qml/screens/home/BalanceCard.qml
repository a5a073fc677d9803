import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tesku.Wallet

// A wallet's total, with what of it can be spent now and what is still vesting.
Pane {
    id: card

    // Base-unit amounts as decimal digits.
    property string total: "0"
    property string spendable: "0"
    property string vesting: "0"
    property bool displayUnit: true

    objectName: "balanceCard"
    padding: 20
    Material.elevation: 2

    ColumnLayout {
        anchors.fill: parent
        spacing: 8

        Label {
            text: "Total Balance"
            color: Theme.palette.secondaryText
        }

        AmountDisplay {
            objectName: "balanceTotal"
            Layout.fillWidth: true
            amountNtesku: card.total
            displayUnit: card.displayUnit
            font.pixelSize: 30
            font.weight: Font.Bold
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 16
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 8
            spacing: 16

            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                spacing: 2

                Label {
                    text: "Available"
                    color: Theme.palette.secondaryText
                    font.pixelSize: 13
                }

                AmountDisplay {
                    objectName: "balanceSpendable"
                    Layout.fillWidth: true
                    amountNtesku: card.spendable
                    displayUnit: card.displayUnit
                    font.pixelSize: 15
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
                spacing: 2

                Label {
                    text: "Vesting"
                    color: Theme.palette.secondaryText
                    font.pixelSize: 13
                }

                AmountDisplay {
                    objectName: "balanceVesting"
                    Layout.fillWidth: true
                    amountNtesku: card.vesting
                    displayUnit: card.displayUnit
                    font.pixelSize: 15
                    font.weight: Font.Medium
                }
            }
        }
    }
}
