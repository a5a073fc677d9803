import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// The background of a row in a long list: the style's highlight, and a tint while hovered or
// pressed. The style's own ripple would do, but drawn in software it keeps a bitmap about the
// row's width squared for every row built: 1.4 MB at 600 px, tens of MB over a scrolled list.
Rectangle {
    required property ItemDelegate control

    implicitHeight: control.Material.delegateHeight
    color: control.down || control.hovered ? control.Material.rippleColor
                                           : control.highlighted ? control.Material.listHighlightColor : "transparent"
}
