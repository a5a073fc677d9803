import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// A secondary action: the primary colour as a thin outline and text, no fill.
Button {
    id: button

    readonly property color tone: Material.primary
    Accessible.onPressAction: if (enabled) clicked()

    Material.foreground: Material.primary

    background: Rectangle {
        implicitHeight: 48
        radius: 8
        color: Qt.rgba(button.tone.r, button.tone.g, button.tone.b, button.down ? 0.12 : button.hovered ? 0.06 : 0)
        border.color: button.enabled ? button.tone : button.Material.hintTextColor
        border.width: 1
    }
}
