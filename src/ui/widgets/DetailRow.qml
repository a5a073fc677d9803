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

    Layout.fillWidth: true
    spacing: 4

    Label {
        textFormat: Text.PlainText
        text: row.label
        font.pixelSize: 13
        color: Theme.palette.secondaryText
    }

    ColumnLayout {
        id: value

        Layout.fillWidth: true
    }

    Rectangle {
        Layout.fillWidth: true
        Layout.topMargin: 8
        Layout.bottomMargin: 8
        implicitHeight: 1
        visible: !row.last
        color: Material.dividerColor
    }
}
