import QtQuick
import QtQuick.Controls.Material

// The ground of a card, a dialog or a menu. The style lifts these with a shadow drawn by a shader
// the software scene graph does not run, which leaves them without any ground at all; a hairline
// edge sets them off the window with either scene graph.
Rectangle {
    radius: 4
    color: Material.dialogColor
    border.width: 1
    border.color: Material.dividerColor
}
