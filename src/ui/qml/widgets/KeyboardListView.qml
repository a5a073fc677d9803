import QtQuick
import QtQuick.Controls

// A list the keyboard walks: Tab stops on it once, the arrow keys move along its rows and Enter
// or Space opens the current one. The row reached by an arrow key wears the focus ring as one
// reached by Tab does.
ListView {
    id: list

    activeFocusOnTab: count > 0
    keyNavigationEnabled: true
    onCurrentItemChanged: {
        if (activeFocus && currentItem !== null) {
            currentItem.forceActiveFocus(Qt.TabFocusReason);
        }
    }
}
