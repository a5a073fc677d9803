import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// One tab of a tab bar.
TabButton {
    id: tab

    // A screen reader's press chooses the tab and clicks it, as the pointer and the keyboard do.
    Accessible.onPressAction: if (enabled) { checked = true; clicked(); }

    background: PressTint {
        implicitHeight: tab.Material.touchTarget
        control: tab
    }
}
