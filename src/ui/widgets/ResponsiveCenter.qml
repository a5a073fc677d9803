import QtQuick

// Every screen body: a column no wider than maxWidth in the middle of the space, with an
// optional margin around that column.
Item {
    id: root

    default property alias content: box.data
    property real maxWidth: 600
    property real margin: 0

    objectName: "responsiveCenter"

    Item {
        id: box
        objectName: "responsiveCenterBox"
        anchors.centerIn: parent
        width: Math.max(0, Math.min(root.width - 2 * root.margin, root.maxWidth))
        height: Math.max(0, root.height - 2 * root.margin)
    }
}
