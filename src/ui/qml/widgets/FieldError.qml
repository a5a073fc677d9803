import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tesku.Wallet

// The red line under a field saying what is wrong with it; it takes no room while nothing is.
Label {
    visible: text.length > 0
    // Some of these come from outside (the keyring's own words): never read as markup.
    textFormat: Text.PlainText
    color: Theme.palette.error
    wrapMode: Text.Wrap
}
