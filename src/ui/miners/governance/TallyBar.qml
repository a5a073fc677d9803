import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tesku.Wallet

// One option's share of the votes: its name and whole percentage, and a bar filled to its
// share in its colour on a tenth of that colour.
ColumnLayout {
    id: bar

    required property string label
    required property int percent
    required property real fraction
    required property int tone
    readonly property color toneColor: Theme.palette.tone(tone)

    spacing: Theme.space.xsPlus
    Accessible.role: Accessible.ProgressBar
    Accessible.name: label + " " + percent + "%"

    RowLayout {
        Layout.fillWidth: true

        Label {
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: bar.label
        }

        Label {
            objectName: "tallyPercent"
            textFormat: Text.PlainText
            text: bar.percent + "%"
            font.weight: Font.Medium
        }
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 8
        radius: 4
        color: Qt.rgba(bar.toneColor.r, bar.toneColor.g, bar.toneColor.b, 0.1)

        Rectangle {
            width: parent.width * bar.fraction
            height: parent.height
            radius: 4
            color: bar.toneColor
            visible: bar.fraction > 0
        }
    }
}
