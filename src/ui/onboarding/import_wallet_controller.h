#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace tesku {

class Router;

/// The import of an existing 24-word phrase, word by word (with suggestions from the word list
/// and a whole phrase pasted into any field filling them all) or pasted at once.
class ImportWalletController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes each screen's controller")
    /// @brief True in the paste mode, false word by word.
    Q_PROPERTY(bool pasteMode READ pasteMode WRITE setPasteMode NOTIFY changed)
    /// @brief The 24 fields' texts.
    Q_PROPERTY(QStringList words READ words NOTIFY wordsChanged)
    /// @brief The paste area's text.
    Q_PROPERTY(QString pastedText READ pastedText NOTIFY changed)
    /// @brief Up to five words of the list that start with the field's text.
    Q_PROPERTY(QStringList suggestions READ suggestions NOTIFY changed)
    /// @brief The 0-based field the suggestions belong to.
    Q_PROPERTY(int suggestionField READ suggestionField NOTIFY changed)
    /// @brief The failure to show; empty for none.
    Q_PROPERTY(QString error READ error NOTIFY changed)
    /// @brief How many words a phrase has.
    Q_PROPERTY(int wordCount MEMBER wordCount CONSTANT)

public:
    static constexpr int wordCount = 24;
    static constexpr int maxSuggestions = 5;

    explicit ImportWalletController(Router& router, QObject* parent = nullptr);

    [[nodiscard]] bool pasteMode() const noexcept { return m_pasteMode; }
    [[nodiscard]] const QStringList& words() const noexcept { return m_words; }
    [[nodiscard]] const QString& pastedText() const noexcept { return m_pastedText; }
    [[nodiscard]] const QStringList& suggestions() const noexcept { return m_suggestions; }
    [[nodiscard]] int suggestionField() const noexcept { return m_suggestionField; }
    [[nodiscard]] const QString& error() const noexcept { return m_error; }

    /// Both modes keep their text; the error and the suggestions go.
    void setPasteMode(bool pasteMode);
    /// The text of field `index` (0-based) changed.
    Q_INVOKABLE void editWord(int index, const QString& text);
    /// Writes `word` into the suggestions' field; returns the field to focus next, or -1.
    Q_INVOKABLE int chooseSuggestion(const QString& word);
    Q_INVOKABLE void editPastedText(const QString& text);
    /// Checks the phrase and goes on to naming the wallet, or shows why not.
    Q_INVOKABLE void importPhrase();
    Q_INVOKABLE void back();

Q_SIGNALS:
    /// @brief The mode, paste text, suggestions or error changed.
    void changed();
    /// @brief One or more fields' texts changed.
    void wordsChanged();

private:
    /// The phrase to import with single spaces, or empty after showing why there is none.
    [[nodiscard]] QString phraseOrError();
    void hideSuggestions();

    Router& m_router;
    bool m_pasteMode = false;
    QStringList m_words;
    QString m_pastedText;
    QStringList m_suggestions;
    int m_suggestionField = -1;
    QString m_error;
};

} // namespace tesku
