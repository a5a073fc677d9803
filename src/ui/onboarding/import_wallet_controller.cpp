/*
 * Keeps two inputs for the screen: 24 field texts with word-list suggestions for the field being
 * edited, and one paste area. importPhrase takes the active mode's text, normalises it to
 * lowercase single-spaced words, validates it and hands it on to the naming route as its text
 * extra. Each edit clears the error; only the import sets it.
 */
#include "ui/onboarding/import_wallet_controller.h"

#include "core/crypto/bip39_english.h"
#include "core/crypto/mnemonic_service.h"
#include "ui/nav/router.h"
#include "ui/onboarding/onboarding_routes.h"

#include <QRegularExpression>

namespace tesku {

namespace {

QStringList wordsOf(const QString& text)
{
    // Static, so the pattern is built once; trimming first keeps an outer blank from making an
    // empty word.
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.trimmed().split(blanks);
}

QStringList suggestionsFor(const QString& prefix)
{
    QStringList suggestions;
    // Lowercased, then matched in list order: a prefix "ab" gives the first five list words
    // starting with "ab".
    const std::string start = prefix.toLower().toStdString();
    for (const std::string_view word : bip39EnglishWords) {
        if (word.starts_with(start)) {
            suggestions.append(QString::fromLatin1(word.data(), static_cast<qsizetype>(word.size())));
            if (suggestions.size() == ImportWalletController::maxSuggestions) {
                break;
            }
        }
    }
    return suggestions;
}

} // namespace

ImportWalletController::ImportWalletController(Router& router, QObject* parent)
    : QObject(parent)
    , m_router(router)
    , m_words(wordCount)
{
}

void ImportWalletController::setPasteMode(bool pasteMode)
{
    m_pasteMode = pasteMode;
    m_error.clear();
    hideSuggestions();
}

void ImportWalletController::editWord(int index, const QString& text)
{
    if (index < 0 || index >= wordCount) {
        return;
    }
    m_words[index] = text;
    Q_EMIT wordsChanged();
    m_error.clear();
    // Suggestions follow the field just edited; an empty field has none.
    m_suggestions = text.isEmpty() ? QStringList() : suggestionsFor(text);
    m_suggestionField = index;
    // A space counts as a paste: 25 words pasted into field 7 fill fields 0 to 23 and drop the
    // last; fewer than 24 stay as text in field 7.
    if (text.contains(u' ')) {
        const QStringList pasted = wordsOf(text);
        if (pasted.size() >= wordCount) {
            m_words = pasted.mid(0, wordCount);
            m_suggestions.clear();
            Q_EMIT wordsChanged();
        }
    }
    Q_EMIT changed();
}

int ImportWalletController::chooseSuggestion(const QString& word)
{
    const int field = m_suggestionField;
    // Still -1 only before any field was edited.
    if (field < 0) {
        return -1;
    }
    m_words[field] = word;
    Q_EMIT wordsChanged();
    hideSuggestions();
    // A choice in field 23 returns -1: there is no next field.
    return field + 1 < wordCount ? field + 1 : -1;
}

void ImportWalletController::editPastedText(const QString& text)
{
    m_pastedText = text;
    m_error.clear();
    Q_EMIT changed();
}

void ImportWalletController::importPhrase()
{
    const QString phrase = phraseOrError();
    // Empty means phraseOrError has already set the error; this emit shows it.
    if (phrase.isEmpty()) {
        Q_EMIT changed();
        return;
    }
    if (!MnemonicService::validate(phrase.toStdString())) {
        m_error = QStringLiteral("Invalid seed phrase");
        Q_EMIT changed();
        return;
    }
    m_router.show(onboarding::namePath, phrase);
}

QString ImportWalletController::phraseOrError()
{
    if (m_pasteMode) {
        // Lowercased first; wordsOf absorbs any run of blanks or newlines, so "a  b\nc" counts as
        // 3 words.
        const QStringList pieces = wordsOf(m_pastedText.toLower());
        if (pieces.size() != wordCount) {
            m_error = QStringLiteral("Seed phrase must be exactly 24 words (got %1)").arg(pieces.size());
            return {};
        }
        return pieces.join(u' ');
    }
    QStringList words;
    // Stops at the first empty field; a field with inner spaces keeps them, so that phrase fails
    // validation instead.
    for (const QString& word : m_words) {
        words.append(word.trimmed().toLower());
        if (words.back().isEmpty()) {
            m_error = QStringLiteral("Please fill in all 24 words");
            return {};
        }
    }
    return words.join(u' ');
}

void ImportWalletController::back()
{
    m_router.back();
}

void ImportWalletController::hideSuggestions()
{
    m_suggestions.clear();
    Q_EMIT changed();
}

} // namespace tesku
