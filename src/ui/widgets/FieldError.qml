import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tesku.Wallet

// The red line under a field saying what is wrong with it. It takes no room while nothing is,
// unless it keeps its line, so that what lies below does not move when it appears.
Label {
    property bool keepsRoom: false

    visible: keepsRoom || text.length > 0
    // Some of these come from outside (the keyring's own words): never read as markup.
    textFormat: Text.PlainText
    color: Theme.palette.error
    wrapMode: Text.Wrap
}
