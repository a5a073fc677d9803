import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tesku.Wallet

// The application window: the router's pages, in the desktop's light or dark.
ApplicationWindow {
    id: window

    required property Router router
    required property string initialRoute
    // The root's start-up state; absent where a test shows the window alone.
    property AppInitializer initializer: null

    objectName: "mainWindow"
    title: "Tesku Wallet"
    width: 960
    height: 720
    // The narrowest the screens are laid out for.
    minimumWidth: 360
    minimumHeight: 480
    visible: true

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent

    RouterStackView {
        anchors.fill: parent
        router: window.router
    }

    Snackbar {
    }

    FocusFrame {
        parent: Overlay.overlay
        target: window.activeFocusItem
    }

    PlainDialog {
        id: securityWarning

        objectName: "securityWarningDialog"
        anchors.centerIn: parent
        width: Math.min(440, window.width - 48)
        modal: true
        focus: true
        Overlay.modal: Scrim {
        }
        closePolicy: Popup.NoAutoClose
        visible: window.initializer !== null && window.initializer.deviceCompromised

        header: RowLayout {
            spacing: Theme.space.s

            Label {
                Layout.leftMargin: Theme.space.xl
                Layout.topMargin: Theme.space.lPlus
                text: "\u26A0"
                color: Theme.palette.error
                font.pixelSize: Theme.type.titleLarge
                Accessible.name: "Warning"
            }

            Label {
                Layout.topMargin: Theme.space.lPlus
                text: "Security Warning"
                font.pixelSize: Theme.type.title
                font.weight: Font.Medium
            }
        }

        Label {
            objectName: "securityWarningText"
            width: parent.width
            wrapMode: Text.Wrap
            text: "This device appears to be rooted or jailbroken. Your wallet keys may be at risk.\n\nWe strongly recommend using a non-compromised device to store cryptocurrency."
        }

        footer: DialogButtonBox {
            FilledButton {
                objectName: "securityWarningAccept"
                text: "I understand the risks"
                onClicked: securityWarning.close()
            }
        }
    }

    Component.onCompleted: router.go(initialRoute)
}
