import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tesku.Wallet

// The grant as it will be signed, and the one button that signs and sends it.
Page {
    id: screen

    required property GrantConfirmController controller

    objectName: "grantConfirmScreen"
    title: "Confirm Grant"

    header: AppBar {
        title: screen.title
        showBack: true
        onBackClicked: screen.controller.back()
    }

    Keys.onEscapePressed: screen.controller.back()

    Connections {
        target: screen.controller

        function onFailed(message) {
            Notices.show(message, 6000);
        }
    }

    ResponsiveCenter {
        anchors.fill: parent
        maxWidth: 600
        margin: Theme.space.xl

        ColumnLayout {
            anchors.fill: parent
            spacing: Theme.space.xs

            DetailRow {
                label: "Action"

                Label {
                    objectName: "grantAction"
                    text: "Grant ML Permissions"
                    font.pixelSize: Theme.type.subtitle
                }
            }

            DetailRow {
                visible: screen.controller.granterAddress.length > 0
                label: "Granter"

                AddressDisplay {
                    objectName: "granterAddress"
                    Layout.fillWidth: true
                    Layout.maximumWidth: implicitWidth
                    address: screen.controller.granterAddress
                    shorten: true
                }
            }

            DetailRow {
                label: "Grantee"

                AddressDisplay {
                    objectName: "granteeAddress"
                    Layout.fillWidth: true
                    Layout.maximumWidth: implicitWidth
                    address: screen.controller.granteeAddress
                }
            }

            DetailRow {
                label: "Expiration"

                Label {
                    objectName: "grantExpiration"
                    text: "2 years"
                    font.pixelSize: Theme.type.subtitle
                }
            }

            DetailRow {
                label: "Permissions"
                last: true

                Label {
                    objectName: "grantPermissions"
                    text: "27 ML operations"
                    font.pixelSize: Theme.type.subtitle
                }
            }

            Item {
                Layout.fillHeight: true
            }

            AuthenticationStep {
                Layout.fillWidth: true
                text: "Confirm & Grant"
                progressName: "Granting"
                signing: screen.controller.signing
                button.objectName: "confirmGrantButton"
                indicator.objectName: "grantingIndicator"
                onConfirmClicked: screen.controller.confirm()
            }
        }
    }
}
