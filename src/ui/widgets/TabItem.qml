import QtQuick
import QtQuick.Controls

// One tab of a tab bar.
TabButton {
    // A screen reader's press chooses the tab and clicks it, as the pointer and the keyboard do.
    Accessible.onPressAction: if (enabled) { checked = true; clicked(); }
}
