import QtQuick
import QtQuick.Controls

// An action shown by its icon alone: the style's tool button. The icon tells a screen reader
// nothing, so whoever places one names it.
ToolButton {
    // A screen reader's press clicks it, as the pointer and the keyboard do.
    Accessible.onPressAction: if (enabled) clicked()
}
