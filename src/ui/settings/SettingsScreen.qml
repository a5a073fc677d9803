import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tesku.Wallet

// Every setting starts here: the nodes, the security, and the legal pages.
Page {
    id: screen

    required property SettingsController controller

    objectName: "settingsScreen"
    title: "Settings"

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
                    objectName: "nodeSettingsEntry"
                    Layout.fillWidth: true
                    iconName: "server"
                    title: "Node Settings"
                    subtitle: screen.controller.nodeSubtitle
                    trailingIcon: "chevron-right"
                    onClicked: screen.controller.openNodeSettings()
                }

                SettingsEntry {
                    objectName: "securityEntry"
                    Layout.fillWidth: true
                    iconName: "shield"
                    title: "Security"
                    subtitle: "PIN & biometrics"
                    trailingIcon: "chevron-right"
                    onClicked: screen.controller.openSecuritySettings()
                }

                Divider {
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.space.s
                    Layout.bottomMargin: Theme.space.s
                }

                SettingsEntry {
                    objectName: "termsEntry"
                    Layout.fillWidth: true
                    iconName: "document"
                    title: "Terms of Use"
                    trailingIcon: "open-in-new"
                    Accessible.description: "Opens in the browser"
                    onClicked: screen.controller.openTerms()
                }

                SettingsEntry {
                    objectName: "privacyEntry"
                    Layout.fillWidth: true
                    iconName: "privacy"
                    title: "Privacy Policy"
                    trailingIcon: "open-in-new"
                    Accessible.description: "Opens in the browser"
                    onClicked: screen.controller.openPrivacy()
                }
            }
        }
    }
}
