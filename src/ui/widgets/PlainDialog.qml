import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// A dialog whose panel every scene graph draws: the style's own is lifted by a shader the
// software scene graph does not run, which leaves its words floating over the dimmed page.
Dialog {
    id: dialog

    Material.elevation: 0

    background: Surface {
        color: dialog.Material.dialogColor
    }
}
