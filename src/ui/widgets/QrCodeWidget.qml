import QtQuick
import Tesku.Wallet

// A QR code of `text`, `size` pixels square including a white quiet margin.
QrCodeItem {
    property real size: 220

    objectName: "qrCode"
    Accessible.role: Accessible.Graphic
    Accessible.name: "qr code"
    width: size
    height: size
    implicitWidth: size
    implicitHeight: size
    margin: 10
}
