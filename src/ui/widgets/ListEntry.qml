import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// One entry of a list, or of a column of entries: the whole entry is one control.
ItemDelegate {
    id: entry

    // A screen reader's press clicks it, as the pointer and the keyboard do.
    Accessible.onPressAction: if (enabled) clicked()

    background: Rectangle {
        implicitHeight: entry.Material.delegateHeight
        color: entry.highlighted ? entry.Material.listHighlightColor : "transparent"

        PressTint {
            anchors.fill: parent
            control: entry
        }
    }
}
