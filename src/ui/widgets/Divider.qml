import QtQuick
import QtQuick.Controls.Material

// A hairline between groups of a list.
Rectangle {
    implicitHeight: 1
    color: Material.dividerColor
}
