import QtQuick
import QtQuick.Controls
import Tesku.Wallet

// Where the keyboard is: a ring around the control that took the focus from the keyboard, one
// for the whole window so no control can go without it. Two rings, the primary colour outside
// and the colour read on it inside, show both on a page and on the primary app bar, in either
// scheme. It follows its control on every frame, through scrolling and transitions.
Item {
    id: frame

    // The window's item with the keyboard focus, or null.
    property Item target: null
    readonly property bool shown: target !== null && target.visible && target.visualFocus === true

    function place() {
        if (!shown) {
            return;
        }
        const corner = target.mapToItem(parent, 0, 0);
        x = corner.x - 3;
        y = corner.y - 3;
        width = target.width + 6;
        height = target.height + 6;
    }

    objectName: "focusFrame"
    z: 1000
    visible: shown
    onTargetChanged: place()
    onShownChanged: place()

    Connections {
        target: frame.Window.window
        enabled: frame.shown

        function onAfterAnimating() {
            frame.place();
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: "transparent"
        border.width: 2
        border.color: Theme.primary
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: 2
        radius: 6
        color: "transparent"
        border.width: 1
        border.color: Theme.onPrimary
    }
}
