import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tesku.Wallet

// One row of what a confirmation is about to sign: a small label over its value, and a divider
// that parts it from the next row.
ColumnLayout {
    id: row

    required property string label
    // The value's own items, laid out under the label.
    default property alias content: value.data
    property bool last: false
    // False while the screen has no value to show: the label and the divider keep their places,
    // with nothing between them.
    property bool hasValue: true

    Layout.fillWidth: true
    spacing: Theme.space.xs

    Label {
        textFormat: Text.PlainText
        text: row.label
        font.pixelSize: Theme.type.label
        color: Theme.palette.secondaryText
    }

    ColumnLayout {
        id: value

        Layout.fillWidth: true
        // Hidden, not merely emptied: a layout with nothing shown in it still takes its spacing.
        visible: row.hasValue
    }

    Rectangle {
        Layout.fillWidth: true
        Layout.topMargin: Theme.space.s
        Layout.bottomMargin: Theme.space.s
        implicitHeight: 1
        visible: !row.last
        color: Material.dividerColor
    }
}
