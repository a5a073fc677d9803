import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material

// A screen's app bar: the title centred, and a back arrow when the screen has a way back.
ToolBar {
    id: bar

    property string title
    property bool showBack: false

    signal backClicked

    Material.foreground: "white"

    ToolButton {
        objectName: "backButton"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        visible: bar.showBack
        icon.source: "qrc:/Tesku/Wallet/icons/back.svg"
        icon.color: "white"
        Accessible.name: "Back"
        onClicked: bar.backClicked()
    }

    Label {
        objectName: "appBarTitle"
        anchors.centerIn: parent
        text: bar.title
        font.pixelSize: 20
        font.weight: Font.Medium
        color: "white"
        Accessible.name: text
    }
}
