import QtQuick
import QtQuick.Controls
import Tesku.Wallet

// An amount of base units, shown in display units (TSK) or in base units (ntesku). Its font
// is a headline unless the user of the component sets another. Too long for its place, it
// shrinks and is then cut in the middle (FittingText), except where it is exact. No amount
// at all (none could be read) shows as "--", never as a zero.
FittingText {
    property string amountNtesku: "0"
    property bool displayUnit: true
    // Every decimal, in display units: what a confirmation shows before the amount is signed,
    // so it is never cut.
    property bool exact: false

    objectName: "amountDisplay"
    text: amountNtesku.length === 0 ? "--"
          : exact ? DisplayText.exactAmount(amountNtesku) : DisplayText.amount(amountNtesku, displayUnit)
    font.pixelSize: Theme.type.figure
    fontSizeMode: exact ? Text.FixedSize : Text.HorizontalFit
    elide: exact ? Text.ElideNone : Text.ElideMiddle
}
