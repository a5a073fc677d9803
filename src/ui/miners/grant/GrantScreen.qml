import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tesku.Wallet

// The operational key entry: which account is to run ML operations for the host.
Page {
    id: screen

    required property GrantController controller

    objectName: "grantScreen"
    title: "Grant Permissions"

    header: AppBar {
        title: screen.title
        showBack: true
        onBackClicked: screen.controller.back()
    }

    Keys.onEscapePressed: screen.controller.back()

    ResponsiveCenter {
        anchors.fill: parent
        maxWidth: 600
        margin: Theme.space.xl

        ColumnLayout {
            anchors.fill: parent
            spacing: Theme.space.s

            Pane {
                objectName: "grantInfoCard"
                Layout.fillWidth: true
                Layout.bottomMargin: Theme.space.l
                padding: Theme.space.l

                background: Rectangle {
                    radius: 12
                    color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.08)
                }

                RowLayout {
                    anchors.fill: parent
                    spacing: Theme.space.m

                    IconImage {
                        Layout.alignment: Qt.AlignTop
                        Layout.preferredWidth: 24
                        Layout.preferredHeight: 24
                        sourceSize: Qt.size(24, 24)
                        source: "qrc:/Tesku/Wallet/icons/info.svg"
                        color: Theme.primary
                    }

                    Label {
                        Layout.fillWidth: true
                        text: "Grant your ML operational key permission to perform inference, training, and other ML operations on your behalf. This does not grant access to your funds."
                        wrapMode: Text.Wrap
                    }
                }
            }

            Label {
                text: "Operational Key Address"
                font.pixelSize: Theme.type.body
                font.weight: Font.Medium
            }

            ControllerTextField {
                objectName: "granteeField"
                Layout.fillWidth: true
                rightPadding: pasteButton.width + Theme.space.s
                placeholderText: "tesku1..."
                font.family: "monospace"
                focus: true
                selectByMouse: true
                Accessible.name: "Operational Key Address"
                value: screen.controller.granteeAddress
                onEdited: text => screen.controller.editAddress(text)
                onAccepted: screen.controller.submit()

                IconButton {
                    id: pasteButton

                    objectName: "pasteButton"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    icon.source: "qrc:/Tesku/Wallet/icons/paste.svg"
                    icon.color: Material.secondaryTextColor
                    // Tab reaches it; a click leaves the focus in the field.
                    focusPolicy: Qt.TabFocus
                    ToolTip.visible: hovered
                    ToolTip.text: "Paste address"
                    Accessible.name: "Paste address"
                    onClicked: screen.controller.scanQr()
                }
            }

            FieldError {
                objectName: "granteeError"
                Layout.fillWidth: true
                text: screen.controller.addressError
                font.pixelSize: Theme.type.label
            }

            Item {
                Layout.fillHeight: true
            }

            FilledButton {
                objectName: "continueButton"
                Layout.fillWidth: true
                text: "Continue"
                onClicked: screen.controller.submit()
            }
        }
    }
}
