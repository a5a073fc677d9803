import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tesku.Wallet

// One node of the node settings: its health, label, URL and state, and what can be done with it.
ListEntry {
    id: row

    required property string url
    required property string label
    required property string statusText
    required property int tone
    required property string health
    required property bool checking
    required property bool active
    // More than one node is listed: this one may go.
    property bool canRemove: false

    signal chosen
    signal removed

    objectName: "nodeRow"
    width: ListView.view.width
    leftPadding: Theme.space.l
    rightPadding: Theme.space.s
    highlighted: active
    Accessible.name: label + ", " + (checking ? "" : health + ", ") + statusText + (active ? ", active" : "")

    background: RowHighlight {
        control: row
    }

    contentItem: RowLayout {
        spacing: Theme.space.l

        Item {
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20

            BusyIndicator {
                objectName: "nodeRowChecking"
                anchors.centerIn: parent
                width: 28
                height: 28
                visible: row.checking
                running: visible
            }

            Rectangle {
                objectName: "nodeRowDot"
                anchors.centerIn: parent
                width: 12
                height: 12
                radius: 6
                visible: !row.checking
                color: Theme.palette.tone(row.tone)
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.space.xxs

            Label {
                objectName: "nodeRowLabel"
                Layout.fillWidth: true
                text: row.label
                textFormat: Text.PlainText
                font.pixelSize: Theme.type.subtitle
                font.weight: row.active ? Font.Medium : Font.Normal
                elide: Text.ElideRight
            }

            Label {
                objectName: "nodeRowUrl"
                Layout.fillWidth: true
                text: row.url
                textFormat: Text.PlainText
                font.pixelSize: Theme.type.label
                color: Theme.palette.secondaryText
                elide: Text.ElideMiddle
            }

            Label {
                objectName: "nodeRowStatus"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: row.statusText
                font.pixelSize: Theme.type.label
                color: Theme.palette.secondaryText
            }
        }

        ChoiceChip {
            objectName: "activeChip"
            visible: row.active
            selected: true
            text: "Active"
            focusPolicy: Qt.NoFocus
            // A mark, not a choice: the row's own name says it is the active node.
            Accessible.ignored: true
        }

        IconButton {
            objectName: "chooseNodeButton"
            visible: !row.active
            icon.source: "qrc:/Tesku/Wallet/icons/check-circle-outline.svg"
            icon.color: Theme.palette.secondaryText
            Accessible.name: "Use " + row.label
            ToolTip.visible: hovered
            ToolTip.text: "Use this node"
            ToolTip.delay: 600
            onClicked: row.chosen()
        }

        IconButton {
            objectName: "removeNodeButton"
            visible: row.canRemove
            icon.source: "qrc:/Tesku/Wallet/icons/delete.svg"
            icon.color: Theme.palette.secondaryText
            Accessible.name: "Remove " + row.label
            ToolTip.visible: hovered
            ToolTip.text: "Remove this node"
            ToolTip.delay: 600
            onClicked: row.removed()
        }
    }
}
