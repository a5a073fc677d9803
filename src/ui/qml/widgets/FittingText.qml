import QtQuick
import QtQuick.Controls

// One line that shows whole wherever it can: too long for its place, it shrinks down to
// `minimumPixelSize` and only then is cut in the middle, the whole text kept in its tooltip
// and its accessible name. Never markup: what it shows may come from outside.
Label {
    textFormat: Text.PlainText
    fontSizeMode: Text.HorizontalFit
    minimumPixelSize: 12
    elide: Text.ElideMiddle
    Accessible.name: text
    ToolTip.text: text
    ToolTip.visible: truncated && pointer.hovered

    HoverHandler {
        id: pointer
    }
}
