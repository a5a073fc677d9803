import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import Tesku.Wallet

// A screen's app bar: the title centred, a back arrow when the screen has a way back, and the
// screen's own action buttons at the end.
ToolBar {
    id: bar

    default property alias actions: actionRow.data
    property string title
    property bool showBack: false

    // The bar's colour is the primary one, light on dark themes: its text takes the contrast.
    readonly property color onPrimary: Theme.onPrimary

    signal backClicked

    objectName: "appBar"

    Material.foreground: onPrimary
    // The style lifts the bar with a shadow drawn by a shader the software scene graph does not
    // run, and the bar's colour goes with it: a plain bar draws with either scene graph.
    Material.elevation: 0

    background: Rectangle {
        implicitHeight: 48
        color: bar.Material.toolBarColor
    }

    IconButton {
        id: backButton

        objectName: "backButton"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        visible: bar.showBack
        icon.source: "qrc:/Tesku/Wallet/icons/back.svg"
        icon.color: bar.onPrimary
        Accessible.name: "Back"
        onClicked: bar.backClicked()
    }

    Label {
        // Centred clear of the wider end, so a long title ends in "…" before any button.
        readonly property real endWidth: Math.max(backButton.visible ? backButton.width : 0, actionRow.width) + 8

        objectName: "appBarTitle"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 2 * endWidth)
        elide: Text.ElideRight
        // Titles carry names others chose (a wallet's, a proposal's number): never markup.
        text: bar.title
        textFormat: Text.PlainText
        font.pixelSize: Theme.type.title
        font.weight: Font.Medium
        color: bar.onPrimary
    }

    Row {
        id: actionRow
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
    }
}
