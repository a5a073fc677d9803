import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tesku.Wallet

// Changing the PIN, the fingerprint switch where fingerprints can be checked, and the wipe
// after failed PINs.
Page {
    id: screen

    required property SecuritySettingsController controller
    // The switches take changes once their values are read, one change at a time.
    readonly property bool switchesEnabled: controller.loaded && !controller.saving

    objectName: "securitySettingsScreen"
    title: "Security"

    header: AppBar {
        title: screen.title
        showBack: true
        onBackClicked: screen.controller.back()
    }

    Keys.onEscapePressed: screen.controller.back()

    ResponsiveCenter {
        anchors.fill: parent
        maxWidth: 600

        ScrollingPane {
            id: list

            anchors.fill: parent
            topMargin: Theme.space.s
            contentHeight: entries.implicitHeight

            ColumnLayout {
                id: entries

                width: list.width
                spacing: 0

                SettingsEntry {
                    objectName: "changePinEntry"
                    Layout.fillWidth: true
                    iconName: "pin"
                    title: "Change PIN"
                    trailingIcon: "chevron-right"
                    onClicked: screen.controller.changePin()
                }

                SettingsEntry {
                    objectName: "biometricEntry"
                    Layout.fillWidth: true
                    visible: screen.controller.biometricAvailable
                    iconName: "fingerprint"
                    title: "Biometric Authentication"
                    onClicked: screen.controller.switchBiometric(!screen.controller.biometricEnabled)

                    ControllerSwitch {
                        objectName: "biometricSwitch"
                        enabled: screen.switchesEnabled
                        value: screen.controller.biometricEnabled
                        Accessible.name: "Biometric Authentication"
                        onSwitched: on => screen.controller.switchBiometric(on)
                    }
                }

                SettingsEntry {
                    objectName: "wipeEntry"
                    Layout.fillWidth: true
                    iconName: "delete-forever"
                    title: "Erase wallets after failed PIN"
                    subtitle: "Delete all wallets after 5 wrong attempts"
                    onClicked: screen.controller.switchWipe(!screen.controller.wipeEnabled)

                    ControllerSwitch {
                        objectName: "wipeSwitch"
                        enabled: screen.switchesEnabled
                        value: screen.controller.wipeEnabled
                        Accessible.name: "Erase wallets after failed PIN"
                        onSwitched: on => screen.controller.switchWipe(on)
                    }
                }

                FieldError {
                    objectName: "securityLoadError"
                    Layout.fillWidth: true
                    Layout.margins: Theme.space.l
                    text: screen.controller.loadError
                }
            }
        }
    }

    Connections {
        target: screen.controller

        function onNoticed(message) {
            Notices.show(message);
        }
    }

    Component.onCompleted: controller.opened()
}
