import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tesku.Wallet

// A question with two answers: "Cancel", which closes it, first, then the action. The action
// only asks; whoever opened the dialog acts, and closes it when the action went through.
PlainDialog {
    id: dialog

    // The action's label, e.g. "Delete".
    required property string actionText
    // Whether the action destroys something: its label then shows in red.
    property bool destructive: false
    property alias cancelButton: cancel
    property alias actionButton: action

    signal actionClicked

    anchors.centerIn: parent
    modal: true
    // The keyboard moves into the dialog, so Escape closes it instead of leaving the screen.
    focus: true
    Overlay.modal: Scrim {
    }

    // Both buttons act on their own: the box would close the dialog on an accepting button
    // even when the action refuses, and roles of their own keep them in this order.
    footer: DialogButtonBox {
        TextButton {
            id: cancel

            text: "Cancel"
            DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
            onClicked: dialog.close()
        }

        TextButton {
            id: action

            text: dialog.actionText
            DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
            Material.foreground: dialog.destructive ? Theme.palette.error : undefined
            onClicked: dialog.actionClicked()
        }
    }
}
