import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tesku.Wallet

// The router's own page for a navigation that has no screen to show.
Page {
    id: root

    required property string path
    required property string message

    objectName: "routeErrorView"
    title: "Page not found"

    header: AppBar {
        title: root.title
    }

    ResponsiveCenter {
        anchors.fill: parent
        margin: Theme.space.xl

        ColumnLayout {
            anchors.centerIn: parent
            width: parent.width
            spacing: Theme.space.l

            Label {
                objectName: "routeErrorMessage"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: root.message
            }

            Label {
                objectName: "routeErrorPath"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WrapAnywhere
                textFormat: Text.PlainText
                text: root.path
                font.family: "monospace"
            }

            FilledButton {
                objectName: "routeErrorBack"
                Layout.alignment: Qt.AlignHCenter
                text: "Back"
                onClicked: root.StackView.view.router.back()
            }
        }
    }
}
