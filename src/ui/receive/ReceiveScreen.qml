import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tesku.Wallet

// The active wallet's address to receive into, as a QR code and as text to copy.
Page {
    id: screen

    required property ReceiveController controller

    objectName: "receiveScreen"
    title: "Receive"

    header: AppBar {
        title: screen.title
        showBack: true
        onBackClicked: screen.controller.back()
    }

    Keys.onEscapePressed: screen.controller.back()

    Label {
        objectName: "noWallet"
        anchors.centerIn: parent
        visible: !screen.controller.hasWallet
        text: "No wallet"
        font.pixelSize: Theme.type.subtitle
        color: Theme.palette.secondaryText
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 480)
        visible: screen.controller.hasWallet && screen.controller.addressProblem.length > 0
        spacing: Theme.space.l

        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            visible: running
            running: screen.controller.addressChecking
        }

        Label {
            objectName: "addressProblem"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            text: screen.controller.addressProblem
            color: screen.controller.addressChecking ? Theme.palette.secondaryText : Theme.palette.error
        }
    }

    ResponsiveCenter {
        anchors.fill: parent
        maxWidth: 600
        margin: Theme.space.xl
        visible: screen.controller.address.length > 0

        ColumnLayout {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            spacing: Theme.space.xl

            Label {
                objectName: "walletName"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                text: screen.controller.walletName
                font.pixelSize: Theme.type.headlineLarge
                font.weight: Font.Medium
                elide: Text.ElideRight
            }

            Pane {
                objectName: "qrCard"
                Layout.alignment: Qt.AlignHCenter
                padding: Theme.space.m

                // White under the code whatever the theme, as a scanner needs it; an edge instead of
                // a shadow, which the software scene graph would not draw.
                background: Rectangle {
                    radius: 16
                    color: "white"
                    border.width: 1
                    border.color: Material.dividerColor
                }

                QrCodeWidget {
                    size: 220
                    text: screen.controller.address
                }
            }

            AddressDisplay {
                objectName: "receiveAddress"
                Layout.alignment: Qt.AlignHCenter
                Layout.maximumWidth: parent.width
                address: screen.controller.address
            }

            Label {
                objectName: "copyHint"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: -12
                text: "Click address to copy"
                font.pixelSize: Theme.type.label
                color: Theme.palette.secondaryText
            }
        }
    }
}
