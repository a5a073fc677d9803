import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tesku.Wallet

// Sets the PIN on a pad (typed twice), then stores the wallet. With a PIN already set it
// only stores the wallet.
Page {
    id: screen

    required property SetPinController controller

    objectName: "setPinScreen"
    title: "Set PIN"

    header: AppBar {
        title: screen.title
        showBack: true
        onBackClicked: screen.controller.back()
    }

    // The keyboard works the pad: digits and Backspace as typed, Escape as the back arrow.
    focus: true
    Keys.onEscapePressed: screen.controller.back()
    Keys.onPressed: event => {
        if (event.key >= Qt.Key_0 && event.key <= Qt.Key_9) {
            screen.controller.pressDigit(event.key - Qt.Key_0);
            event.accepted = true;
        } else if (event.key === Qt.Key_Backspace) {
            screen.controller.pressBackspace();
            event.accepted = true;
        }
    }

    BusyIndicator {
        objectName: "setPinBusy"
        anchors.centerIn: parent
        visible: screen.controller.busy
        running: visible
        Accessible.name: "Adding the wallet"
    }

    ResponsiveCenter {
        anchors.fill: parent
        maxWidth: 600
        margin: Theme.space.xl
        visible: !screen.controller.busy

        ColumnLayout {
            id: column

            anchors.fill: parent
            spacing: Theme.space.lPlus

            Label {
                id: heading

                objectName: "setPinHeading"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: Theme.space.xl
                textFormat: Text.PlainText
                text: screen.controller.heading
                font.pixelSize: Theme.type.titleLarge
                font.weight: Font.Medium
            }

            Row {
                id: dots

                objectName: "pinDots"
                Layout.alignment: Qt.AlignHCenter
                spacing: Theme.space.l
                Accessible.role: Accessible.StaticText
                Accessible.name: screen.controller.digitCount + " of " + screen.controller.pinLength + " digits"

                Repeater {
                    model: screen.controller.pinLength

                    // A typed digit is a filled dot, one still to type a ring: they differ by shape,
                    // not by a shade alone.
                    Rectangle {
                        required property int index
                        readonly property bool typed: index < screen.controller.digitCount

                        objectName: "pinDot" + (index + 1)
                        width: 20
                        height: 20
                        radius: 10
                        color: typed ? Material.primary : "transparent"
                        border.width: 2
                        border.color: typed ? Material.primary : Theme.palette.pinDotEmpty
                    }
                }
            }

            FieldError {
                id: padError

                objectName: "setPinError"
                Layout.alignment: Qt.AlignHCenter
                Layout.maximumWidth: 320
                keepsRoom: true
                text: screen.controller.error
                horizontalAlignment: Text.AlignHCenter
            }

            Item {
                Layout.fillHeight: true
            }

            Grid {
                // The keys shrink to the room left under the dots, so a low window still shows
                // the whole pad.
                readonly property real room: column.height - heading.Layout.topMargin - heading.implicitHeight
                                             - dots.implicitHeight - padError.implicitHeight - Layout.bottomMargin
                                             - 4 * column.spacing
                readonly property real keySize: Math.max(40, Math.min(80, (room - 3 * rowSpacing) / 4))

                objectName: "pinPad"
                Layout.alignment: Qt.AlignHCenter
                Layout.bottomMargin: Theme.space.xl
                width: 320
                columns: 3
                columnSpacing: (320 - 3 * keySize) / 2
                rowSpacing: Theme.space.s

                Repeater {
                    model: ["1", "2", "3", "4", "5", "6", "7", "8", "9", "", "0", "back"]

                    Item {
                        required property string modelData

                        width: parent.keySize
                        height: parent.keySize

                        RoundButton {
                            objectName: parent.modelData === "back" ? "padBackspace" : "padKey" + parent.modelData
                            Accessible.onPressAction: if (enabled) clicked()
                            anchors.fill: parent
                            visible: parent.modelData.length > 0
                            flat: true
                            // Tab reaches the keys; a click leaves the focus where it is.
                            focusPolicy: Qt.TabFocus
                            text: parent.modelData === "back" ? "" : parent.modelData // no outside text: the keypad's digits
                            font.pixelSize: Theme.type.figure
                            icon.source: parent.modelData === "back" ? "qrc:/Tesku/Wallet/icons/backspace.svg" : ""
                            Accessible.name: parent.modelData === "back" ? "Delete digit" : parent.modelData
                            onClicked: {
                                if (parent.modelData === "back")
                                    screen.controller.pressBackspace();
                                else
                                    screen.controller.pressDigit(Number(parent.modelData));
                            }
                        }
                    }
                }
            }
        }
    }

    PlainDialog {
        objectName: "biometricOfferDialog"
        anchors.centerIn: parent
        width: Math.min(400, screen.width - 48)
        modal: true
        focus: true
        Overlay.modal: Scrim {
        }
        visible: screen.controller.offeringBiometrics
        title: "Enable Biometrics?"
        onRejected: screen.controller.answerBiometricOffer(false)
        onClosed: screen.controller.answerBiometricOffer(false)

        Label {
            width: parent.width
            wrapMode: Text.Wrap
            text: "Use Face ID / fingerprint to unlock your wallet?"
        }

        footer: DialogButtonBox {
            TextButton {
                objectName: "skipBiometricsButton"
                text: "Skip"
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            }

            FilledButton {
                objectName: "enableBiometricsButton"
                text: "Enable"
                onClicked: screen.controller.answerBiometricOffer(true)
            }
        }
    }

    Component.onCompleted: controller.opened()
}
