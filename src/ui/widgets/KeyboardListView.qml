import QtQuick
import QtQuick.Controls

// A list the keyboard walks: Tab stops on its current row alone, the arrow keys move along the
// rows and Enter or Space opens the current one. Only the current row is a Tab stop, so Tab
// passes the list in one step and never loses the rows behind a header's control; the row
// reached by an arrow key wears the focus ring as one reached by Tab does.
ListView {
    id: list

    // The row that is the list's Tab stop: the current one.
    property Item tabStop: null

    keyNavigationEnabled: true
    // A list emptied and filled again has no current row: the first one becomes it.
    onCountChanged: {
        if (currentIndex < 0 && count > 0) {
            currentIndex = 0;
        }
    }
    onCurrentItemChanged: {
        if (tabStop !== null) {
            tabStop.activeFocusOnTab = false;
        }
        tabStop = currentItem;
        if (currentItem === null) {
            return;
        }
        currentItem.activeFocusOnTab = true;
        if (activeFocus) {
            currentItem.forceActiveFocus(Qt.TabFocusReason);
        }
    }
}
