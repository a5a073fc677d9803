import QtQuick
import QtQuick.Controls
import Tesku.Wallet

// Copies a text and shows a green tick for two seconds instead of the copy icon.
AbstractButton {
    id: root

    property string textToCopy
    // What is copied, in the words of its label: a screen reader tells the buttons apart by it.
    property string subject
    readonly property bool copied: tick.copied

    objectName: "copyButton"
    Accessible.onPressAction: if (enabled) clicked()
    Accessible.name: [copied ? "copied" : "copy", subject].filter(part => part.length > 0).join(" ")
    leftPadding: Theme.space.xs
    rightPadding: 0
    topPadding: 0
    bottomPadding: 0

    contentItem: Image {
        objectName: "copyButtonIcon"
        source: root.copied ? "qrc:/Tesku/Wallet/icons/check.svg" : "qrc:/Tesku/Wallet/icons/copy.svg"
        sourceSize.width: 16
        sourceSize.height: 16
    }

    CopyTick {
        id: tick
    }

    onClicked: tick.copy(textToCopy)
}
