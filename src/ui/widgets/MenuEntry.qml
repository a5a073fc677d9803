import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// One entry of a PopupMenu.
MenuItem {
    id: entry

    // A screen reader's press clicks it, as the pointer and the keyboard do.
    Accessible.onPressAction: if (enabled) clicked()

    background: Rectangle {
        implicitWidth: 200
        implicitHeight: entry.Material.menuItemHeight
        color: entry.highlighted ? entry.Material.listHighlightColor : "transparent"

        PressTint {
            anchors.fill: parent
            control: entry
        }
    }
}
