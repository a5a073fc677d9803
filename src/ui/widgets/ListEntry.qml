import QtQuick
import QtQuick.Controls

// One entry of a list, or of a column of entries: the whole entry is one control.
ItemDelegate {
    // A screen reader's press clicks it, as the pointer and the keyboard do.
    Accessible.onPressAction: if (enabled) clicked()
}
