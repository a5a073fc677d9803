#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace tesku::testing {

// Finds the texts of a QML module that Qt would read as markup when they come from outside.
//
// Qt's Text and Label guess the format of what they show unless told `textFormat:
// Text.PlainText`, and so do the labels that buttons, tool tips, dialog titles and field
// placeholders bring from the style, which cannot be told at all. So a Text or Label whose text
// is not one string literal must say PlainText (or be a widget whose root says it), and those
// other texts must be string literals, unless the control brings its own `contentItem` (or a
// dialog its own `header`), which the walk then checks as any other Label.
//
// A widget that hands one of its properties on to such a text is treated as the control it
// is built on, with that property added: its callers must then give a literal. A binding that
// cannot carry outside text (digits, words of the wordlist) says why after a trailing
// `// no outside text: `.
//
// Reads the files as they are written here: one binding a line, each item's type and opening
// brace ending a line of their own.
class MarkupWalk {
public:
    // `files` maps each QML type name of the module (its file's base name) to the file's text.
    explicit MarkupWalk(QMap<QString, QString> files);

    // Each finding as "Type: line: binding", by file.
    [[nodiscard]] QMap<QString, QStringList> findings() const { return m_findings; }

private:
    struct TypeRule {
        QString base;
        // Properties that must be fixed words unless the item is made plain.
        QStringList wordsOnly;
        // Whether the type guesses the format of its `text` (Text and Label).
        bool guessesFormat = false;
        // Whether the type shows everything as plain text already.
        bool plain = false;

        bool operator==(const TypeRule&) const = default;
    };

    void walkFile(const QString& type, const QString& qml);
    [[nodiscard]] TypeRule ruleFor(const QString& type) const;

    QMap<QString, TypeRule> m_rules;
    QMap<QString, QStringList> m_findings;
};

} // namespace tesku::testing
