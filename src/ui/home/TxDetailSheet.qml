import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tesku.Wallet

// The whole of one history record, risen from the bottom of the window over a dimmed page. No
// wider than its content with its margins: on a wide window a full-width sheet reads as a page,
// not as something laid over one.
Popup {
    id: sheet

    property string title
    // [{label, value, copyable}]
    property var rows: []
    // How far the sheet has risen: 0 below the window, 1 all of it in view.
    property real risen: 0

    function show(detail) {
        title = detail.title;
        rows = detail.rows;
        open();
    }

    objectName: "txDetailSheet"
    parent: Overlay.overlay
    modal: true
    // The keyboard moves into the sheet, so Escape closes it instead of leaving the screen.
    focus: true
    width: Math.min(parent.width, 648)
    height: Math.min(content.implicitHeight + 48, parent.height * 0.85)
    x: (parent.width - width) / 2
    // Bound, not animated itself: the sheet stays on the window's edge as its rows lay out.
    y: parent.height - height * risen
    padding: 0
    Overlay.modal: Scrim {
    }

    enter: Transition {
        NumberAnimation {
            property: "risen"
            from: 0
            to: 1
            duration: 200
            easing.type: Easing.OutCubic
        }
    }

    exit: Transition {
        NumberAnimation {
            property: "risen"
            to: 0
            duration: 150
            easing.type: Easing.InCubic
        }
    }

    background: Rectangle {
        objectName: "txDetailCard"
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

    ScrollingPane {
        Accessible.role: Accessible.Pane
        Accessible.name: sheet.title
        anchors.fill: parent
        anchors.margins: Theme.space.xl
        contentHeight: content.implicitHeight

        ColumnLayout {
            id: content

            width: parent.width
            spacing: Theme.space.m

            RowLayout {
                Layout.fillWidth: true
                Layout.bottomMargin: Theme.space.xs

                Label {
                    objectName: "txDetailTitle"
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: sheet.title
                    font.pixelSize: Theme.type.title
                    font.weight: Font.Medium
                    wrapMode: Text.Wrap
                }

                IconButton {
                    objectName: "txDetailClose"
                    Layout.alignment: Qt.AlignTop
                    icon.source: "qrc:/Tesku/Wallet/icons/clear.svg"
                    Accessible.name: "Close"
                    onClicked: sheet.close()
                }
            }

            Repeater {
                model: sheet.rows

                delegate: RowLayout {
                    required property var modelData

                    objectName: "txDetailRow"
                    Layout.fillWidth: true
                    spacing: Theme.space.m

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
                        subject: modelData.label
                    }
                }
            }
        }
    }
}
