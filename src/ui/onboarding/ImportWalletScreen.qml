import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tesku.Wallet

// Restores a wallet from its 24 words, typed one by one or pasted at once.
Page {
    id: screen

    required property ImportWalletController controller

    objectName: "importWalletScreen"
    title: "Import Wallet"

    header: AppBar {
        title: screen.title
        showBack: true
        onBackClicked: screen.controller.back()
    }

    Keys.onEscapePressed: screen.controller.back()

    function focusField(index) {
        if (index >= 0)
            fields.itemAt(index).forceActiveFocus();
    }

    ResponsiveCenter {
        anchors.fill: parent
        maxWidth: 600
        margin: Theme.space.l

        ColumnLayout {
            anchors.fill: parent
            spacing: Theme.space.m

            TabBar {
                objectName: "importModeSwitch"
                Layout.fillWidth: true
                currentIndex: screen.controller.pasteMode ? 1 : 0

                TabItem {
                    objectName: "wordByWordTab"
                    text: "Word by word"
                    icon.source: "qrc:/Tesku/Wallet/icons/grid.svg"
                    onClicked: screen.controller.pasteMode = false
                }

                TabItem {
                    objectName: "pastePhraseTab"
                    text: "Paste phrase"
                    icon.source: "qrc:/Tesku/Wallet/icons/paste.svg"
                    onClicked: screen.controller.pasteMode = true
                }
            }

            Rectangle {
                objectName: "importErrorBox"
                Layout.fillWidth: true
                visible: screen.controller.error.length > 0
                implicitHeight: errorText.implicitHeight + 20
                radius: 8
                color: Theme.palette.errorBanner
                border.color: Theme.palette.errorBannerOutline

                Label {
                    id: errorText

                    objectName: "importError"
                    anchors.fill: parent
                    anchors.margins: Theme.space.sPlus
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: screen.controller.error
                    color: Theme.palette.onErrorBanner
                }
            }

            ScrollingPane {
                objectName: "wordGrid"
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: !screen.controller.pasteMode
                contentHeight: grid.implicitHeight

                GridLayout {
                    id: grid

                    width: parent.width
                    columns: 3
                    rowSpacing: Theme.space.xs
                    columnSpacing: Theme.space.s

                    Repeater {
                        id: fields

                        model: screen.controller.wordCount

                        ControllerTextField {
                            id: wordField

                            required property int index

                            objectName: "wordField" + (index + 1)
                            Layout.fillWidth: true
                            // The word's number stays beside the word once it is typed.
                            leftPadding: wordNumber.width + Theme.space.m
                            value: screen.controller.words[index]
                            inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText | Qt.ImhPreferLowercase
                            Accessible.name: "Word " + (index + 1)
                            onEdited: text => screen.controller.editWord(index, text)
                            onAccepted: screen.focusField(index + 1 < screen.controller.wordCount ? index + 1 : -1)

                            Label {
                                id: wordNumber

                                objectName: "wordNumber"
                                anchors.left: parent.left
                                anchors.leftMargin: Theme.space.xs
                                anchors.verticalCenter: parent.verticalCenter
                                textFormat: Text.PlainText
                                text: (wordField.index + 1) + "."
                                color: Theme.palette.secondaryText
                            }
                        }
                    }
                }
            }

            ListView {
                objectName: "suggestionBar"
                Layout.fillWidth: true
                Layout.preferredHeight: 48
                visible: !screen.controller.pasteMode && screen.controller.suggestions.length > 0
                orientation: ListView.Horizontal
                spacing: Theme.space.s
                model: screen.controller.suggestions

                delegate: TextButton {
                    required property string modelData

                    objectName: "suggestion_" + modelData
                    text: modelData // no outside text: words of the wordlist
                    font.capitalization: Font.MixedCase
                    Material.background: Theme.palette.suggestionContainer
                    Accessible.name: "Suggestion " + modelData
                    onClicked: screen.focusField(screen.controller.chooseSuggestion(modelData))
                }
            }

            ScrollView {
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: screen.controller.pasteMode

                TextArea {
                    id: pasteArea

                    objectName: "pasteArea"
                    placeholderText: "Paste your " + screen.controller.wordCount + "-word seed phrase here..." // no outside text: a word count
                    placeholderTextColor: Theme.palette.secondaryText
                    wrapMode: TextEdit.Wrap
                    inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                    rightPadding: Theme.space.xxxl
                    text: screen.controller.pastedText
                    Accessible.name: "Seed phrase"
                    onTextChanged: if (text !== screen.controller.pastedText) screen.controller.editPastedText(text)

                    IconButton {
                        objectName: "clearPasteButton"
                        anchors.right: parent.right
                        anchors.top: parent.top
                        visible: pasteArea.text.length > 0
                        icon.source: "qrc:/Tesku/Wallet/icons/clear.svg"
                        Accessible.name: "Clear"
                        onClicked: screen.controller.editPastedText("")
                    }
                }
            }

            FilledButton {
                objectName: "importButton"
                Layout.fillWidth: true
                text: "Import"
                onClicked: screen.controller.importPhrase()
            }
        }
    }
}
