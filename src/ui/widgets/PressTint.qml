import QtQuick
import QtQuick.Controls.Material
import QtQuick.Templates as T

// Press and hover feedback that every scene graph draws: a plain tint over the control. It stands
// in for the style's ripple, whose circle the software scene graph leaves on the screen after
// the press.
Rectangle {
    required property T.AbstractButton control

    color: control.Material.rippleColor
    opacity: control.down ? 1 : control.enabled && (control.hovered || control.visualFocus) ? 0.6 : 0
}
