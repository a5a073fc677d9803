import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tesku.Wallet

// A screen's main action: filled with the primary colour, its text in the colour made to be read
// on it. The style's own highlighted button keeps white text, which fades on the lighter primary
// of the dark scheme.
Button {
    id: button

    readonly property color tone: Material.primary
    Accessible.onPressAction: if (enabled) clicked()

    Material.foreground: Theme.onPrimary

    background: Rectangle {
        implicitHeight: 48
        radius: 8
        color: !button.enabled ? button.Material.buttonDisabledColor
                               : Qt.tint(button.tone, Qt.rgba(Theme.onPrimary.r, Theme.onPrimary.g, Theme.onPrimary.b,
                                                              button.down ? 0.16 : button.hovered ? 0.08 : 0))
    }
}
