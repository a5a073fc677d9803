import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tesku.Wallet

// Shows a new 24-word phrase to write down, then asks one of its words back.
Page {
    id: screen

    required property BackupMnemonicController controller

    objectName: "backupMnemonicScreen"
    title: controller.checking ? "Verify Backup" : "Back Up Seed Phrase"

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

        ScrollingPane {
            objectName: "backupPane"
            visible: !screen.controller.checking
            anchors.fill: parent
            contentHeight: display.implicitHeight

            ColumnLayout {
                id: display

                width: parent.width
                spacing: Theme.space.l

                Rectangle {
                    objectName: "backupWarning"
                    Layout.fillWidth: true
                    implicitHeight: warningRow.implicitHeight + 24
                    radius: 8
                    color: Qt.rgba(1, 0.6, 0, 0.12)
                    border.color: Theme.palette.warning

                    RowLayout {
                        id: warningRow

                        anchors.fill: parent
                        anchors.margins: Theme.space.m
                        spacing: Theme.space.m

                        IconImage {
                            Layout.preferredWidth: 24
                            Layout.preferredHeight: 24
                            source: "qrc:/Tesku/Wallet/icons/warning.svg"
                            color: Theme.palette.warning
                        }

                        Label {
                            Layout.fillWidth: true
                            wrapMode: Text.Wrap
                            textFormat: Text.PlainText
                            text: "Write down these " + screen.controller.wordCount
                                  + " words in order. Never share them. Anyone with this phrase can access your funds."
                        }
                    }
                }

                GridLayout {
                    objectName: "mnemonicGrid"
                    Layout.fillWidth: true
                    // Four to a row where a word fits: all 24 then show with their checkbox in an
                    // 800×600 window.
                    columns: width >= 480 ? 4 : 3
                    rowSpacing: Theme.space.s
                    columnSpacing: Theme.space.s

                    Repeater {
                        model: screen.controller.words

                        Rectangle {
                            required property int index
                            required property string modelData

                            objectName: "mnemonicWord" + (index + 1)
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            Layout.preferredHeight: 44
                            radius: 8
                            color: Material.dialogColor
                            border.color: Material.dividerColor
                            Accessible.role: Accessible.StaticText
                            Accessible.name: (index + 1) + ". " + modelData

                            Row {
                                anchors.centerIn: parent
                                spacing: Theme.space.xs

                                Label {
                                    anchors.baseline: word.baseline
                                    textFormat: Text.PlainText
                                    text: (index + 1) + "."
                                    font.pixelSize: Theme.type.smallCaption
                                    color: Theme.palette.secondaryText
                                }

                                Label {
                                    id: word

                                    textFormat: Text.PlainText
                                    text: modelData
                                    font.pixelSize: Theme.type.bodyLarge
                                    font.weight: Font.Medium
                                }
                            }
                        }
                    }
                }

                CheckBox {
                    objectName: "writtenDownCheckBox"
                    Accessible.onPressAction: if (enabled) { toggle(); toggled(); clicked(); }
                    visible: !screen.controller.writtenDown
                    text: "I have written down the seed phrase"
                    onToggled: screen.controller.confirmWrittenDown()
                }

                FilledButton {
                    objectName: "continueButton"
                    Layout.fillWidth: true
                    visible: screen.controller.writtenDown
                    text: "Continue"
                    onClicked: screen.controller.startCheck()
                }
            }
        }

        ColumnLayout {
            visible: screen.controller.checking
            width: parent.width
            spacing: Theme.space.l

            Label {
                objectName: "checkQuestion"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: "What is word #" + screen.controller.position + "?"
                font.pixelSize: Theme.type.title
                font.weight: Font.Medium
            }

            TextField {
                id: answer

                objectName: "checkAnswerField"
                Layout.fillWidth: true
                placeholderText: "Enter word #" + screen.controller.position // no outside text: a word's position
                placeholderTextColor: Theme.palette.secondaryText
                inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                Accessible.name: placeholderText
                onAccepted: screen.controller.verify(text)
            }

            FieldError {
                objectName: "checkError"
                text: screen.controller.error
            }

            FilledButton {
                objectName: "verifyButton"
                Layout.fillWidth: true
                text: "Verify"
                onClicked: screen.controller.verify(answer.text)
            }
        }
    }

    Connections {
        target: screen.controller

        function onChanged() {
            if (screen.controller.checking && screen.controller.error.length === 0 && !answer.activeFocus) {
                answer.clear();
                answer.forceActiveFocus();
            }
        }
    }
}
