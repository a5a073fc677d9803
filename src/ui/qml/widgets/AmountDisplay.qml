import QtQuick
import QtQuick.Controls
import Tesku.Wallet

// An amount of base units, shown in display units (TSK) or in base units (ntesku). Its font
// is a headline unless the user of the component sets another.
Label {
    property string amountNtesku: "0"
    property bool displayUnit: true
    // Every decimal, in display units: what a confirmation shows before the amount is signed.
    property bool exact: false

    objectName: "amountDisplay"
    text: exact ? DisplayText.exactAmount(amountNtesku) : DisplayText.amount(amountNtesku, displayUnit)
    font.pixelSize: 28
}
