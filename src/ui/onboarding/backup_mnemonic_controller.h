#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace tesku {

class Router;

/// The backup of a newly made 24-word phrase: the words on show until the user says they are
/// written down, then one word, picked at random, asked back before the flow goes on.
class BackupMnemonicController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes each screen's controller")
    /// @brief The 24 words in order.
    Q_PROPERTY(QStringList words READ words CONSTANT)
    /// @brief True once the user ticked that the phrase is written down; it cannot be undone.
    Q_PROPERTY(bool writtenDown READ writtenDown NOTIFY changed)
    /// @brief True in the check, false while the words are on show.
    Q_PROPERTY(bool checking READ checking NOTIFY changed)
    /// @brief The 1-based position asked in the check.
    Q_PROPERTY(int position READ position NOTIFY changed)
    /// @brief The check's failure text; empty for none.
    Q_PROPERTY(QString error READ error NOTIFY changed)
    /// @brief How many words a phrase has.
    Q_PROPERTY(int wordCount MEMBER wordCount CONSTANT)

public:
    static constexpr int wordCount = 24;

    /// Picks the position to ask, 0 to 23.
    using PickPosition = std::function<int()>;

    /// Makes a new phrase from the secure random source; tests give their own phrase and pick.
    explicit BackupMnemonicController(Router& router, QObject* parent = nullptr);
    BackupMnemonicController(Router& router, const QString& mnemonic, PickPosition pick, QObject* parent = nullptr);

    [[nodiscard]] const QStringList& words() const noexcept { return m_words; }
    [[nodiscard]] bool writtenDown() const noexcept { return m_writtenDown; }
    [[nodiscard]] bool checking() const noexcept { return m_checking; }
    [[nodiscard]] int position() const noexcept { return m_position + 1; }
    [[nodiscard]] const QString& error() const noexcept { return m_error; }

    Q_INVOKABLE void confirmWrittenDown();
    /// Picks the word to ask and shows the check.
    Q_INVOKABLE void startCheck();
    /// Goes on to naming the wallet when `answer` is the asked word, whatever its case and
    /// surrounding blanks; otherwise keeps asking the same word.
    Q_INVOKABLE void verify(const QString& answer);
    /// Back from the words: to the screen below, or the welcome screen.
    Q_INVOKABLE void back();

Q_SIGNALS:
    /// @brief Any of the screen's values changed.
    void changed();

private:
    Router& m_router;
    QStringList m_words;
    PickPosition m_pick;
    bool m_writtenDown = false;
    bool m_checking = false;
    int m_position = 0;
    QString m_error;
};

} // namespace tesku
