import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tesku.Wallet

// The host's hub: every operation of a host starts here.
Page {
    id: screen

    required property MinersController controller

    objectName: "minersScreen"
    title: "For Host"

    header: AppBar {
        title: screen.title
        showBack: true
        onBackClicked: screen.controller.back()
    }

    Keys.onEscapePressed: screen.controller.back()

    ResponsiveCenter {
        anchors.fill: parent
        maxWidth: 600

        KeyboardListView {
            id: entries

            objectName: "minersEntries"
            anchors.fill: parent
            topMargin: Theme.space.s
            clip: true
            focus: true
            model: [
                { name: "collateralEntry", title: "Collateral", subtitle: "Manage your mining collateral", icon: "shield", external: false },
                { name: "grantEntry", title: "Grant Permissions", subtitle: "Grant permissions to ML operational key", icon: "key", external: false },
                { name: "unjailEntry", title: "Unjail", subtitle: "Unjail your validator", icon: "lock-open", external: false },
                { name: "governanceEntry", title: "Governance", subtitle: "Vote on proposals", icon: "ballot", external: false },
                { name: "trackerEntry", title: "Tracker", subtitle: "Professional Dashboard", icon: "target", external: true }
            ]

            delegate: ListEntry {
                id: entry

                required property var modelData
                required property int index

                objectName: modelData.name
                width: ListView.view.width
                padding: Theme.space.l
                Accessible.name: modelData.title + ", " + modelData.subtitle
                Accessible.description: modelData.external ? "Opens in the browser" : ""
                onClicked: {
                    switch (index) {
                    case 0:
                        screen.controller.openCollateral();
                        break;
                    case 1:
                        screen.controller.openGrant();
                        break;
                    case 2:
                        screen.controller.openUnjail();
                        break;
                    case 3:
                        screen.controller.openGovernance();
                        break;
                    default:
                        screen.controller.openTracker();
                    }
                }

                contentItem: RowLayout {
                    spacing: Theme.space.l

                    IconImage {
                        Layout.preferredWidth: 28
                        Layout.preferredHeight: 28
                        sourceSize: Qt.size(28, 28)
                        source: "qrc:/Tesku/Wallet/icons/" + entry.modelData.icon + ".svg"
                        color: Theme.primary
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.space.xxs

                        Label {
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: entry.modelData.title
                            font.pixelSize: Theme.type.subtitle
                            font.weight: Font.Medium
                            elide: Text.ElideRight
                        }

                        Label {
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: entry.modelData.subtitle
                            font.pixelSize: Theme.type.label
                            color: Theme.palette.secondaryText
                            elide: Text.ElideRight
                        }
                    }

                    IconImage {
                        Layout.preferredWidth: 20
                        Layout.preferredHeight: 20
                        sourceSize: Qt.size(20, 20)
                        source: entry.modelData.external ? "qrc:/Tesku/Wallet/icons/open-in-new.svg"
                                                         : "qrc:/Tesku/Wallet/icons/chevron-right.svg"
                        color: Theme.palette.secondaryText
                    }
                }
            }
        }
    }
}
