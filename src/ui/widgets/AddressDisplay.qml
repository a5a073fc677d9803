import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tesku.Wallet

// An address on one line that copies itself, in full, wherever it is tapped.
AbstractButton {
    id: root

    property string address
    property bool shorten: false

    objectName: "addressDisplay"
    Accessible.onPressAction: if (enabled) clicked()
    Accessible.name: "copy address " + address
    padding: 0
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    contentItem: RowLayout {
        id: row
        spacing: Theme.space.xs

        Label {
            objectName: "addressDisplayText"
            Layout.fillWidth: true
            // Whole pixels: a layout hands out whole pixels, and a fraction short of the text's
            // width would end it in "…".
            Layout.preferredWidth: Math.ceil(implicitWidth)
            Layout.maximumWidth: Math.ceil(implicitWidth)
            textFormat: Text.PlainText
            text: DisplayText.address(root.address, root.shorten)
            font.family: "monospace"
            elide: Text.ElideRight
            maximumLineCount: 1
        }

        Image {
            objectName: "addressDisplayIcon"
            Accessible.name: "copy"
            source: "qrc:/Tesku/Wallet/icons/copy.svg"
            sourceSize.width: 16
            sourceSize.height: 16
            Layout.preferredWidth: 16
            Layout.preferredHeight: 16
        }
    }

    onClicked: {
        AddressClipboard.copy(address);
        Notices.show("Address copied");
    }
}
