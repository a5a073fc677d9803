import QtQuick
import Tesku.Wallet

// What a modal dialog lays over the page beneath it: the style's own lightens the page in its
// dark theme, where it must dim it as in the light one.
Rectangle {
    color: Theme.palette.scrim
}
