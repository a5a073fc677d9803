import QtQuick
import QtQuick.Controls

// A list that asks for a refresh when pulled down past its top and let go, and shows a
// spinner there while pulled far enough or while the refresh runs.
KeyboardListView {
    id: list

    property bool refreshing: false
    // How far past the top a pull has to go.
    readonly property real pullThreshold: 72
    property bool pulledFarEnough: false

    signal refreshRequested

    boundsBehavior: Flickable.DragOverBounds
    clip: true

    onVerticalOvershootChanged: {
        if (dragging && verticalOvershoot < -pullThreshold) {
            pulledFarEnough = true;
        }
    }
    onDraggingChanged: {
        if (!dragging && pulledFarEnough) {
            pulledFarEnough = false;
            refreshRequested();
        }
    }

    ScrollBar.vertical: ScrollBar {
    }

    BusyIndicator {
        objectName: "pullRefreshIndicator"
        parent: list
        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
        z: 2
        width: 36
        height: 36
        running: list.refreshing || list.pulledFarEnough
        visible: running
        Accessible.name: "Refreshing"
    }
}
