pragma Singleton
import QtQml

// Brief messages for the bottom of the window: any view may post one, the window shows it,
// for two seconds unless the poster asks for longer.
QtObject {
    signal shown(string text, int durationMs)

    function show(text: string, durationMs = 2000) {
        shown(text, durationMs);
    }
}
