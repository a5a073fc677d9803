import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tesku.Wallet

// The welcome: make a new wallet or bring an existing one.
Page {
    id: screen

    required property CreateWalletController controller

    objectName: "createWalletScreen"
    title: "Tesku Wallet"

    header: AppBar {
        visible: screen.controller.canGoBack
        height: visible ? implicitHeight : 0
        showBack: true
        onBackClicked: screen.controller.back()
    }

    Keys.onEscapePressed: screen.controller.back()

    ResponsiveCenter {
        anchors.fill: parent
        maxWidth: 600
        margin: Theme.space.xl

        ColumnLayout {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            spacing: Theme.space.l

            IconImage {
                objectName: "logo"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 100
                Layout.preferredHeight: 100
                sourceSize: Qt.size(100, 100)
                source: "qrc:/Tesku/Wallet/icons/logo.svg"
                color: Material.primary
                Accessible.role: Accessible.Graphic
                Accessible.name: "Tesku Wallet logo"
            }

            Label {
                objectName: "welcomeTitle"
                Layout.alignment: Qt.AlignHCenter
                text: "Tesku Wallet"
                font.pixelSize: Theme.type.display
                font.bold: true
            }

            Label {
                objectName: "welcomeTagline"
                Layout.fillWidth: true
                Layout.bottomMargin: Theme.space.xxl
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "Secure wallet for the Tesku blockchain"
                color: Theme.palette.secondaryText
                font.pixelSize: Theme.type.subtitle
            }

            FilledButton {
                objectName: "createNewWalletButton"
                Layout.fillWidth: true
                text: "Create New Wallet"
                focus: true
                onClicked: screen.controller.createNewWallet()
            }

            OutlinedButton {
                objectName: "importExistingWalletButton"
                Layout.fillWidth: true
                text: "Import Existing Wallet"
                onClicked: screen.controller.importExistingWallet()
            }

            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: Theme.space.l
                spacing: Theme.space.s

                LinkButton {
                    objectName: "termsLink"
                    text: "Terms of Use"
                    onClicked: screen.controller.openTerms()
                }

                Label {
                    text: "|"
                    font.pixelSize: Theme.type.caption
                    color: Theme.palette.secondaryText
                }

                LinkButton {
                    objectName: "privacyLink"
                    text: "Privacy Policy"
                    onClicked: screen.controller.openPrivacy()
                }
            }
        }
    }
}
