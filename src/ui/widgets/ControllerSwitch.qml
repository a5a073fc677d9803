import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl

// A switch whose position the screen's controller holds: a tap hands the wanted position over
// and the switch keeps showing the controller's value, which moves only once it is stored.
Switch {
    id: control

    // The controller's value.
    required property bool value

    // The user asks for the position `on`; the controller takes it from here.
    signal switched(bool on)

    checked: value
    Accessible.onPressAction: if (enabled) { toggle(); toggled(); clicked(); }
    onToggled: {
        control.switched(checked);
        checked = Qt.binding(() => control.value);
    }

    // The style's knob is lifted by a shader the software scene graph does not run, which leaves
    // the track without its knob and nobody able to tell the position: a plain knob with an edge
    // draws with either scene graph.
    indicator: SwitchIndicator {
        x: control.text ? (control.mirrored ? control.width - width - control.rightPadding : control.leftPadding)
                        : control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2
        control: control
        Material.elevation: 0
        handle.border.width: 1
        handle.border.color: control.Material.hintTextColor
    }
}
