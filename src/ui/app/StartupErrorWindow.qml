import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tesku.Wallet

// Shown instead of the wallet when its local stores cannot be opened.
ApplicationWindow {
    id: window

    required property string reason

    objectName: "startupErrorWindow"
    title: "Tesku Wallet"
    width: 480
    height: 220
    visible: true
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.accent: Theme.accent

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.space.xl
        spacing: Theme.space.l

        Label {
            objectName: "startupErrorTitle"
            text: "Tesku Wallet cannot start"
            font.pixelSize: Theme.type.title
            font.weight: Font.Medium
        }

        Label {
            objectName: "startupErrorReason"
            Layout.fillWidth: true
            Layout.fillHeight: true
            textFormat: Text.PlainText
            text: window.reason
            wrapMode: Text.Wrap
        }

        FilledButton {
            objectName: "startupErrorClose"
            Layout.alignment: Qt.AlignRight
            text: "Close"
            focus: true
            onClicked: window.close()
            Keys.onReturnPressed: window.close()
            Keys.onEscapePressed: window.close()
        }
    }
}
