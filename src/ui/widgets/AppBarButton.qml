import QtQuick
import QtQuick.Controls
import Tesku.Wallet

// An action of the app bar: an icon in the bar's text colour, named for screen readers.
IconButton {
    required property string iconName
    required property string label

    icon.source: "qrc:/Tesku/Wallet/icons/" + iconName + ".svg"
    icon.color: Theme.onPrimary
    Accessible.name: label
    ToolTip.visible: hovered
    ToolTip.text: label
    ToolTip.delay: 600
}
