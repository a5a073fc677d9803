import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tesku.Wallet

// How the transfer ended: its hash, or what the node or the wallet said went wrong.
Page {
    id: screen

    required property SendResultController controller
    // Handed on by the router; the controller already holds them.
    property bool success
    property string txhash
    property string error

    objectName: "sendResultScreen"
    title: controller.success ? "Transaction Sent!" : "Transaction Failed"
    Accessible.name: title

    ResponsiveCenter {
        anchors.fill: parent
        maxWidth: 600
        margin: 24

        ColumnLayout {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            spacing: 16

            IconImage {
                objectName: "resultIcon"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 88
                Layout.preferredHeight: 88
                sourceSize: Qt.size(88, 88)
                source: screen.controller.success ? "qrc:/Tesku/Wallet/icons/check_circle.svg"
                                                  : "qrc:/Tesku/Wallet/icons/error.svg"
                color: screen.controller.success ? Material.color(Material.Green) : Material.color(Material.Red)
                Accessible.role: Accessible.Graphic
                Accessible.name: screen.controller.success ? "Success" : "Failure"
            }

            Label {
                objectName: "resultTitle"
                Layout.alignment: Qt.AlignHCenter
                text: screen.title
                font.pixelSize: 24
                font.bold: true
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.topMargin: 8
                visible: screen.controller.success && screen.controller.txhash.length > 0
                spacing: 6

                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: "Transaction Hash"
                    font.pixelSize: 13
                    color: Material.hintTextColor
                }

                AbstractButton {
                    objectName: "txHash"
                    Layout.fillWidth: true
                    padding: 12
                    hoverEnabled: true
                    Accessible.name: "copy transaction hash " + screen.controller.txhash
                    onClicked: {
                        screen.controller.copyHash();
                        Notices.show("Hash copied", 4000);
                    }

                    contentItem: RowLayout {
                        spacing: 8

                        Label {
                            objectName: "txHashText"
                            Layout.fillWidth: true
                            text: screen.controller.txhash
                            font.family: "monospace"
                            font.pixelSize: 13
                            wrapMode: Text.WrapAnywhere
                            horizontalAlignment: Text.AlignHCenter
                        }

                        Image {
                            Layout.preferredWidth: 16
                            Layout.preferredHeight: 16
                            sourceSize: Qt.size(16, 16)
                            source: "qrc:/Tesku/Wallet/icons/copy.svg"
                            Accessible.name: "copy"
                        }
                    }

                    background: Rectangle {
                        radius: 8
                        color: Qt.rgba(Material.foreground.r, Material.foreground.g, Material.foreground.b,
                                       parent.hovered ? 0.09 : 0.05)
                    }
                }
            }

            Label {
                objectName: "resultError"
                Layout.fillWidth: true
                Layout.topMargin: 8
                visible: !screen.controller.success && screen.controller.error.length > 0
                text: screen.controller.error
                wrapMode: Text.Wrap
                padding: 12
                color: Theme.palette.onErrorContainer

                background: Rectangle {
                    radius: 8
                    color: Theme.palette.errorContainer
                }
            }

            FilledButton {
                objectName: "doneButton"
                Layout.fillWidth: true
                Layout.topMargin: 16
                Layout.preferredHeight: 56
                text: "Done"
                onClicked: screen.controller.done()
            }

            OutlinedButton {
                objectName: "retryButton"
                Layout.fillWidth: true
                Layout.preferredHeight: 56
                visible: !screen.controller.success
                text: "Retry"
                onClicked: screen.controller.retry()
            }
        }
    }
}
