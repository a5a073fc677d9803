pragma Singleton
import QtQml

// Brief messages for the bottom of the window: any view may post one, the window shows it.
QtObject {
    signal shown(string text)

    function show(text: string) {
        shown(text);
    }
}
