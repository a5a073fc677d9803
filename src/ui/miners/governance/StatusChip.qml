import QtQuick
import QtQuick.Controls
import Tesku.Wallet

// Where a proposal stands: its word in its colour on a tenth of that colour.
Label {
    id: chip

    required property string chipText
    required property int tone
    readonly property color toneColor: Theme.palette.tone(tone)

    objectName: "statusChip"
    text: chipText
    textFormat: Text.PlainText
    font.pixelSize: Theme.type.caption
    font.weight: Font.Medium
    color: toneColor
    leftPadding: Theme.space.sPlus
    rightPadding: Theme.space.sPlus
    topPadding: Theme.space.xxsPlus
    bottomPadding: Theme.space.xxsPlus

    background: Rectangle {
        radius: height / 2
        color: Qt.rgba(chip.toneColor.r, chip.toneColor.g, chip.toneColor.b, 0.1)
    }
}
