import QtQuick
import QtQuick.Controls
import Tesku.Wallet

// Keeps a StackView in step with the router's stack; the view never navigates by itself.
StackView {
    id: view

    required property Router router

    objectName: "routerStackView"

    Connections {
        target: view.router

        function onPagePushed(source, properties) {
            view.push(source, properties);
        }

        function onPagePopped() {
            view.pop();
        }

        function onStackReplaced(source, properties) {
            view.replace(null, source, properties);
        }
    }
}
