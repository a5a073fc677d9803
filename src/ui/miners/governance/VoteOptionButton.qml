import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tesku.Wallet

// One vote option: chosen, it wears its colour; the others a thin grey frame.
ChoiceButton {
    id: option

    required property int tone
    readonly property color toneColor: Theme.palette.tone(tone)

    implicitHeight: 48
    hoverEnabled: true
    font.pixelSize: Theme.type.bodyLarge
    Accessible.name: text

    contentItem: Label {
        text: option.text
        textFormat: Text.PlainText
        font.pixelSize: option.font.pixelSize
        font.weight: option.selected ? Font.Bold : Font.Normal
        // Its tone frames and fills the chosen option; the words keep the text colour to read on it.
        color: Material.foreground
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        radius: 8
        border.width: option.selected ? 2 : 1
        border.color: option.selected ? option.toneColor : Material.dividerColor
        color: option.selected ? Qt.rgba(option.toneColor.r, option.toneColor.g, option.toneColor.b, 0.15)
                              : option.hovered || option.visualFocus
                                ? Qt.rgba(Material.foreground.r, Material.foreground.g, Material.foreground.b, 0.05)
                                : "transparent"
    }
}
