import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// A menu whose panel every scene graph draws: the style's own is lifted by a shader the software
// scene graph does not run, which leaves its entries floating over the page.
Menu {
    id: menu

    Material.elevation: 0

    background: Surface {
        implicitWidth: 200
        implicitHeight: menu.Material.menuItemHeight
        color: menu.Material.dialogColor
    }
}
