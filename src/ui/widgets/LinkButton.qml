import QtQuick
import QtQuick.Controls
import Tesku.Wallet

// A small underlined link to a page outside the wallet: a button to the keyboard and to a
// screen reader, which announces it as a link.
AbstractButton {
    id: link

    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Link
    Accessible.onPressAction: if (enabled) clicked()

    contentItem: Label {
        textFormat: Text.PlainText
        text: link.text
        font.underline: true
        font.pixelSize: Theme.type.caption
        color: Theme.palette.secondaryText
    }

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
}
