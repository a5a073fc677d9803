import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tesku.Wallet

// One entry of a settings list: an icon, a title with an optional subtitle, and at the end a
// mark of where it leads or the control it holds.
ListEntry {
    id: entry

    required property string iconName
    required property string title
    property string subtitle
    // The icon at the end, such as "chevron-right"; none when empty.
    property string trailingIcon
    // A control at the end in place of the icon, such as a switch.
    default property alias trailing: trailingSlot.data

    padding: Theme.space.l
    // Unlike a list's rows, the entries stand alone: Tab reaches each.
    focusPolicy: Qt.StrongFocus
    Accessible.name: subtitle.length > 0 ? title + ", " + subtitle : title

    contentItem: RowLayout {
        spacing: Theme.space.l

        IconImage {
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
            sourceSize: Qt.size(24, 24)
            source: "qrc:/Tesku/Wallet/icons/" + entry.iconName + ".svg"
            color: Theme.primary
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.space.xxs

            Label {
                objectName: "entryTitle"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: entry.title
                font.pixelSize: Theme.type.subtitle
                elide: Text.ElideRight
            }

            Label {
                objectName: "entrySubtitle"
                Layout.fillWidth: true
                visible: entry.subtitle.length > 0
                // Node labels are the user's own text: never markup.
                text: entry.subtitle
                textFormat: Text.PlainText
                font.pixelSize: Theme.type.label
                color: Theme.palette.secondaryText
                elide: Text.ElideRight
            }
        }

        IconImage {
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20
            visible: entry.trailingIcon.length > 0
            sourceSize: Qt.size(20, 20)
            source: visible ? "qrc:/Tesku/Wallet/icons/" + entry.trailingIcon + ".svg" : ""
            color: Theme.palette.secondaryText
        }

        Item {
            id: trailingSlot

            Layout.preferredWidth: childrenRect.width
            Layout.preferredHeight: childrenRect.height
            visible: children.length > 0
        }
    }
}
