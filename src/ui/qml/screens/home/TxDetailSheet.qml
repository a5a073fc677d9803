import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tesku.Wallet

// The whole of one history record, from the bottom of the window.
Drawer {
    id: sheet

    property string title
    // [{label, value, copyable}]
    property var rows: []

    function show(detail) {
        title = detail.title;
        rows = detail.rows;
        open();
    }

    objectName: "txDetailSheet"
    // The keyboard moves into the sheet, so Escape closes it instead of leaving the screen.
    focus: true
    edge: Qt.BottomEdge
    width: parent.width
    height: Math.min(content.implicitHeight + 48, parent.height * 0.85)
    interactive: visible
    Overlay.modal: Scrim {
    }

    background: Rectangle {
        color: sheet.Material.dialogColor
        radius: 16

        // Only the top corners are round: the sheet rises from the window's edge.
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.radius
            color: parent.color
        }
    }

    Flickable {
        Accessible.role: Accessible.Pane
        Accessible.name: sheet.title
        anchors.fill: parent
        anchors.margins: 24
        contentHeight: content.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: content

            width: Math.min(parent.width, 600)
            x: (parent.width - width) / 2
            spacing: 12

            Label {
                objectName: "txDetailTitle"
                textFormat: Text.PlainText
                text: sheet.title
                font.pixelSize: 20
                font.weight: Font.Medium
                Layout.bottomMargin: 4
            }

            Repeater {
                model: sheet.rows

                delegate: RowLayout {
                    required property var modelData

                    objectName: "txDetailRow"
                    Layout.fillWidth: true
                    spacing: 12

                    Label {
                        objectName: "txDetailLabel"
                        Layout.preferredWidth: 84
                        Layout.alignment: Qt.AlignTop
                        textFormat: Text.PlainText
                        text: modelData.label
                        color: Theme.palette.secondaryText
                    }

                    Label {
                        objectName: "txDetailValue"
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: modelData.value
                        font.family: "monospace"
                        wrapMode: Text.WrapAnywhere
                    }

                    CopyButton {
                        objectName: "txDetailCopy"
                        Layout.alignment: Qt.AlignTop
                        visible: modelData.copyable
                        textToCopy: modelData.value
                    }
                }
            }
        }
    }
}
