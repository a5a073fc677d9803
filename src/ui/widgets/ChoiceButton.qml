import QtQuick
import QtQuick.Controls

// A button for one choice of a few. The screen's controller holds the choice: the button shows
// it as its checked state, which a screen reader reads, and a click hands the wish over without
// moving the state itself.
AbstractButton {
    id: choice

    // Whether the controller has this choice chosen.
    property bool selected: false

    checkable: true
    checked: selected
    focusPolicy: Qt.StrongFocus
    onToggled: checked = Qt.binding(() => choice.selected)
    Accessible.onPressAction: if (enabled) { toggle(); toggled(); clicked(); }
}
