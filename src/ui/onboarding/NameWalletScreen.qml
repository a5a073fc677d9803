import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tesku.Wallet

// Names the wallet being added.
Page {
    id: screen

    required property NameWalletController controller

    objectName: "nameWalletScreen"
    title: "Name Your Wallet"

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
            spacing: Theme.space.m

            Label {
                text: "Give your wallet a name"
                font.pixelSize: Theme.type.titleLarge
                font.weight: Font.Medium
            }

            Label {
                text: "This is just for your reference."
                color: Theme.palette.secondaryText
            }

            // Above the field, not inside it: the field opens filled, and a placeholder would
            // never show.
            Label {
                objectName: "walletNameLabel"
                Layout.topMargin: Theme.space.m
                text: "Wallet Name"
                font.pixelSize: Theme.type.body
                font.weight: Font.Medium
            }

            ControllerTextField {
                objectName: "walletNameField"
                Layout.fillWidth: true
                value: screen.controller.name
                focus: true
                Accessible.name: "Wallet Name"
                onEdited: text => screen.controller.editName(text)
                onAccepted: screen.controller.submit()
            }

            FieldError {
                objectName: "walletNameError"
                text: screen.controller.error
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
