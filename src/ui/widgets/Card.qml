import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// A pane set off the window: a card of figures, an entry of a list.
Pane {
    id: card

    Material.elevation: 0

    background: Surface {
        color: card.Material.backgroundColor
    }
}
