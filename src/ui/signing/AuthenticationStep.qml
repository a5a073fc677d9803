import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tesku.Wallet

// The end of every confirmation screen: the one button that has the owner prove presence and
// then sends, greyed out while the proof is asked for, and a progress indicator in its place
// while the transaction is signed and broadcast. While another transaction of the wallet is on
// its way the button waits, and says why.
ColumnLayout {
    id: step

    // The button's label, e.g. "Confirm & Send".
    required property string text
    // The label while the proof of presence is asked for.
    property string authenticatingText: "Authenticating..."
    // What the progress indicator is named for screen readers, e.g. "Sending".
    required property string progressName
    // The confirmation's proof of presence and signing.
    required property SigningStep signing
    // True while the transaction is signed and broadcast.
    property bool working: step.signing.executing
    // False while the screen lacks something the transaction needs (a vote's option).
    property bool ready: true
    property alias button: confirmButton
    property alias indicator: progress

    signal confirmClicked

    spacing: Theme.space.s

    FingerprintWait {
        prompt: step.signing.fingerprint
    }

    Label {
        objectName: "otherSigningNote"
        Layout.fillWidth: true
        visible: step.signing.otherSigning && !step.working
        text: "Another transaction is being sent. Wait for its outcome."
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: Theme.type.label
        color: Theme.palette.secondaryText
    }

    Item {
        Layout.fillWidth: true
        implicitHeight: 56

        BusyIndicator {
            id: progress

            anchors.centerIn: parent
            height: parent.height
            visible: step.working
            running: visible
            Accessible.name: step.progressName
        }

        FilledButton {
            id: confirmButton

            anchors.fill: parent
            visible: !step.working
            enabled: step.ready && !step.signing.authenticating && !step.signing.otherSigning
            text: step.signing.authenticating ? step.authenticatingText : step.text
            onClicked: step.confirmClicked()

            // A plain label: the button's own would read the "&" as a shortcut mark.
            contentItem: Label {
                text: confirmButton.text
                textFormat: Text.PlainText
                font.family: confirmButton.font.family
                font.pixelSize: confirmButton.font.pixelSize
                font.weight: confirmButton.font.weight
                font.capitalization: Font.AllUppercase
                color: confirmButton.enabled ? confirmButton.Material.foreground
                                             : confirmButton.Material.hintTextColor
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
        }
    }
}
