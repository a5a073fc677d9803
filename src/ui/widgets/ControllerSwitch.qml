import QtQuick
import QtQuick.Controls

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
}
