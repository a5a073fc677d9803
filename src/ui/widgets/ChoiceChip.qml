import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import Tesku.Wallet

// One choice of a few, as a pill: outlined, or tinted with a tick while it is the chosen one.
ChoiceButton {
    id: chip

    implicitWidth: row.implicitWidth + leftPadding + rightPadding
    implicitHeight: 32
    leftPadding: selected ? Theme.space.s : Theme.space.mPlus
    rightPadding: Theme.space.mPlus
    hoverEnabled: true

    contentItem: Row {
        id: row

        spacing: Theme.space.xsPlus

        IconImage {
            anchors.verticalCenter: parent.verticalCenter
            visible: chip.selected
            width: 18
            height: 18
            sourceSize: Qt.size(18, 18)
            source: "qrc:/Tesku/Wallet/icons/check.svg"
            color: Material.primary
        }

        Label {
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: chip.text
            font.pixelSize: Theme.type.body
            font.weight: Font.Medium
            // The fill, frame and tick tell the choice: the words stay in the text colour, which
            // reads on the fill in both schemes.
            color: Material.foreground
        }
    }

    background: Rectangle {
        radius: height / 2
        color: chip.selected ? Qt.rgba(Material.primary.r, Material.primary.g, Material.primary.b, 0.14)
                             : chip.hovered ? Qt.rgba(Material.foreground.r, Material.foreground.g, Material.foreground.b, 0.06)
                                            : "transparent"
        border.width: 1
        border.color: chip.selected ? Material.primary : Material.dividerColor
    }
}
