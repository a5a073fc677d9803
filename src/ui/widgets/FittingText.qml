import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tesku.Wallet

// One line that shows whole wherever it can: too long for its place, it shrinks down to
// `minimumPixelSize` and only then is cut in the middle, the whole text kept in its tooltip
// and its accessible name. Never markup: what it shows may come from outside.
Label {
    id: fitting

    textFormat: Text.PlainText
    fontSizeMode: Text.HorizontalFit
    minimumPixelSize: Theme.type.caption
    elide: Text.ElideMiddle
    Accessible.name: text

    HoverHandler {
        id: pointer
    }

    // Its own tool tip: the style's would read the text as markup.
    ToolTip {
        id: wholeText

        objectName: "wholeText"
        text: fitting.text
        visible: fitting.truncated && pointer.hovered

        contentItem: Label {
            text: wholeText.text
            textFormat: Text.PlainText
            font: wholeText.font
            wrapMode: Text.Wrap
            color: wholeText.Material.foreground
        }
    }
}
