import QtQuick

// A padlock drawn in one colour, so it follows the theme without an image per theme.
Item {
    id: icon

    property color color: "black"

    implicitWidth: 56
    implicitHeight: 64
    Accessible.role: Accessible.Graphic

    Rectangle {
        objectName: "lockShackle"
        x: icon.width * 0.22
        width: icon.width * 0.56
        height: icon.height * 0.62
        radius: width / 2
        color: "transparent"
        border.color: icon.color
        border.width: icon.width * 0.1
    }

    Rectangle {
        objectName: "lockBody"
        y: icon.height * 0.4
        width: icon.width
        height: icon.height * 0.6
        radius: icon.width * 0.12
        color: icon.color

        Rectangle {
            anchors.centerIn: parent
            width: icon.width * 0.1
            height: parent.height * 0.32
            radius: width / 2
            color: Qt.darker(icon.color, 1.6)
        }
    }
}
