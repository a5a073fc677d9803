import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// A quiet action, beside what it acts on or among a dialog's answers: the style's flat button,
// its words on no fill.
Button {
    id: button

    flat: true
    // A screen reader's press clicks it, as the pointer and the keyboard do.
    Accessible.onPressAction: if (enabled) clicked()

    background: PressTint {
        implicitWidth: 64
        implicitHeight: button.Material.buttonHeight
        radius: 2
        control: button
    }
}
