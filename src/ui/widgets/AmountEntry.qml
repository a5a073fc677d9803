import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tesku.Wallet

// How much, in which unit: the field with its unit, MAX beside it, the message the last check
// left, and the unit chips. Every form that moves funds enters its amount here.
ColumnLayout {
    id: entry

    required property AmountInput input
    property alias field: amountField

    // Enter in the field.
    signal accepted

    spacing: Theme.space.s

    Label {
        text: "Amount"
        font.pixelSize: Theme.type.body
        font.weight: Font.Medium
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.space.s

        ControllerTextField {
            id: amountField

            objectName: "amountField"
            Layout.fillWidth: true
            rightPadding: unitSuffix.width + Theme.space.l
            placeholderText: "0"
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            selectByMouse: true
            Accessible.name: "Amount in " + entry.input.unit
            value: entry.input.text
            onEdited: text => entry.input.edit(text)
            onAccepted: entry.accepted()

            Label {
                id: unitSuffix

                objectName: "amountUnitSuffix"
                anchors.right: parent.right
                anchors.rightMargin: Theme.space.s
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: entry.input.unit
                color: Theme.palette.secondaryText
            }
        }

        TextButton {
            objectName: "maxButton"
            text: "MAX"
            font.weight: Font.Bold
            Material.foreground: Material.primary
            Accessible.name: "Maximum amount"
            onClicked: entry.input.setMax()
        }
    }

    FieldError {
        objectName: "amountError"
        Layout.fillWidth: true
        text: entry.input.error
        font.pixelSize: Theme.type.label
    }

    Row {
        Layout.topMargin: Theme.space.s
        spacing: Theme.space.s

        Repeater {
            model: ["TSK", "ntesku"]

            delegate: ChoiceChip {
                required property string modelData

                objectName: "unitChip_" + modelData
                text: modelData
                selected: entry.input.unit === modelData
                onClicked: entry.input.switchUnit(modelData)
            }
        }
    }
}
