import QtQuick
import QtQuick.Controls
import Tesku.Wallet

// Content that may be taller than its room: it scrolls, a scroll bar says so whenever it does,
// and the control the keyboard moves to is brought into view, so Tab never lands out of sight.
Flickable {
    id: pane

    readonly property bool scrollable: contentHeight > height
    // Room left above and below a control brought into view.
    readonly property real revealMargin: Theme.space.m

    // Scrolls just enough for `item`, when it lies inside the pane, to be wholly in view.
    function reveal(item) {
        let inside = false;
        for (let ancestor = item; ancestor !== null; ancestor = ancestor.parent) {
            if (ancestor === contentItem) {
                inside = true;
                break;
            }
        }
        if (!inside || !scrollable) {
            return;
        }
        const top = item.mapToItem(contentItem, 0, 0).y - revealMargin;
        const bottom = top + item.height + 2 * revealMargin;
        if (top < contentY) {
            contentY = Math.max(0, top);
        } else if (bottom > contentY + height) {
            contentY = Math.min(contentHeight - height, bottom - height);
        }
    }

    clip: true
    boundsBehavior: Flickable.StopAtBounds

    ScrollBar.vertical: ScrollBar {
        objectName: "scrollingPaneBar"
        policy: pane.scrollable ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
    }

    Connections {
        target: pane.Window.window

        function onActiveFocusItemChanged() {
            if (pane.Window.activeFocusItem !== null) {
                pane.reveal(pane.Window.activeFocusItem);
            }
        }
    }
}
