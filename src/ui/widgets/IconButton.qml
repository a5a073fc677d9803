import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// An action shown by its icon alone: the style's tool button. The icon tells a screen reader
// nothing, so whoever places one names it.
ToolButton {
    id: button

    // A screen reader's press clicks it, as the pointer and the keyboard do.
    Accessible.onPressAction: if (enabled) clicked()

    background: PressTint {
        readonly property real side: Math.min(button.width, button.height)

        implicitWidth: button.Material.touchTarget
        implicitHeight: button.Material.touchTarget
        x: (button.width - side) / 2
        y: (button.height - side) / 2
        width: side
        height: side
        radius: side / 2
        control: button
    }
}
