import QtQuick
import QtQuick.Controls
import Tesku.Wallet

// A field whose text the screen's controller holds: it shows the controller's text and hands
// every edit back. What the controller keeps (refused, trimmed, filled in from elsewhere) is
// what shows, even when it keeps the text it had and so announces no change.
TextField {
    id: field

    // The controller's text.
    required property string value

    // The user changed the text to `text`; the controller takes it from here.
    signal edited(string text)

    text: value
    // The style's hint colour is too faint to read.
    placeholderTextColor: Theme.palette.secondaryText
    onTextEdited: {
        field.edited(text);
        text = Qt.binding(() => field.value);
    }
}
