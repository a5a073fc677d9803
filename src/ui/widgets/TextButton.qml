import QtQuick
import QtQuick.Controls

// A quiet action, beside what it acts on or among a dialog's answers: the style's flat button,
// its words on no fill.
Button {
    flat: true
    // A screen reader's press clicks it, as the pointer and the keyboard do.
    Accessible.onPressAction: if (enabled) clicked()
}
