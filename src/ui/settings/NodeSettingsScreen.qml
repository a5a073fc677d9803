import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tesku.Wallet

// Every known node with its health: choosing, removing and adding nodes, and a full scan.
Page {
    id: screen

    required property NodeSettingsController controller

    objectName: "nodeSettingsScreen"
    title: "Node Settings"

    header: AppBar {
        title: screen.title
        showBack: true
        onBackClicked: screen.controller.back()

        BusyIndicator {
            objectName: "nodesChecking"
            visible: screen.controller.checking
            running: visible
            width: 40
            height: 40
            Material.accent: Theme.onPrimary
            Accessible.name: "Checking nodes"
        }

        AppBarButton {
            objectName: "refreshNodesButton"
            visible: !screen.controller.checking
            iconName: "refresh"
            label: "Refresh Nodes"
            onClicked: screen.controller.refresh()
        }
    }

    Keys.onEscapePressed: screen.controller.back()

    ResponsiveCenter {
        anchors.fill: parent
        maxWidth: 600

        KeyboardListView {
            id: nodeList

            objectName: "nodeList"
            anchors.fill: parent
            topMargin: Theme.space.s
            bottomMargin: Theme.space.xl
            clip: true
            model: screen.controller.nodes

            ScrollBar.vertical: ScrollBar {
            }

            delegate: NodeRow {
                canRemove: screen.controller.canRemove
                onChosen: screen.controller.choose(url)
                onRemoved: screen.controller.remove(url)
            }

            footer: ColumnLayout {
                width: ListView.view.width
                spacing: 0

                Divider {
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.space.s
                    Layout.bottomMargin: Theme.space.s
                }

                SettingsEntry {
                    objectName: "addNodeEntry"
                    Layout.fillWidth: true
                    iconName: "add"
                    title: "Add Node"
                    onClicked: addNodeDialog.open()
                }
            }
        }
    }

    ConfirmationDialog {
        id: addNodeDialog

        readonly property AddNodeForm form: screen.controller.addNodeForm

        objectName: "addNodeDialog"
        width: Math.min(440, screen.width - 48)
        title: "Add Node"
        actionText: "Add"
        cancelButton.objectName: "cancelAddNodeButton"
        actionButton.objectName: "addNodeButton"
        onAboutToShow: {
            form.clear();
            urlField.forceActiveFocus();
        }
        onActionClicked: {
            if (form.add()) {
                addNodeDialog.close();
            }
        }

        ColumnLayout {
            width: parent.width
            spacing: Theme.space.xs

            Label {
                text: "Node URL"
                color: Material.accent
                font.pixelSize: Theme.type.caption
                Accessible.ignored: true
            }

            ControllerTextField {
                id: urlField

                objectName: "nodeUrlField"
                Layout.fillWidth: true
                placeholderText: "https://node.example:8000"
                value: addNodeDialog.form.url
                inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
                Accessible.name: "Node URL"
                onEdited: text => addNodeDialog.form.editUrl(text)
                onAccepted: addNodeDialog.actionClicked()
            }

            FieldError {
                objectName: "nodeUrlError"
                Layout.fillWidth: true
                text: addNodeDialog.form.error
            }

            Label {
                Layout.topMargin: Theme.space.s
                text: "Label"
                color: Material.accent
                font.pixelSize: Theme.type.caption
                Accessible.ignored: true
            }

            ControllerTextField {
                objectName: "nodeLabelField"
                Layout.fillWidth: true
                value: addNodeDialog.form.label
                Accessible.name: "Label"
                onEdited: text => addNodeDialog.form.editLabel(text)
                onAccepted: addNodeDialog.actionClicked()
            }

            SettingsEntry {
                objectName: "proxyModeEntry"
                Layout.fillWidth: true
                leftPadding: 0
                rightPadding: 0
                iconName: "server"
                title: "Proxy Mode"
                subtitle: "/chain-api/ + /chain-rpc/"
                onClicked: addNodeDialog.form.setProxyMode(!addNodeDialog.form.proxyMode)

                ControllerSwitch {
                    objectName: "proxyModeSwitch"
                    value: addNodeDialog.form.proxyMode
                    Accessible.name: "Proxy Mode"
                    onSwitched: on => addNodeDialog.form.setProxyMode(on)
                }
            }
        }
    }
}
