#pragma once

#include "async/detached.h"
#include "model/wallet_model.h"
#include "ui/home/pending_tx_model.h"
#include "ui/home/tx_history_model.h"
#include "ui/signing/fingerprint_prompt.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tesku {

class Providers;
class Router;

/// One wallet's screen: its address and balance, its history, and the actions on it.
class WalletDetailController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes each screen's controller")
    /// @brief Whether the wallet of the route is in the wallet list.
    Q_PROPERTY(bool found READ found NOTIFY walletChanged)
    Q_PROPERTY(QString name READ name NOTIFY walletChanged)
    Q_PROPERTY(QString address READ address NOTIFY walletChanged)
    /// @brief Why the address may not be shown to be copied (being checked against the
    /// wallet's phrase, or damaged); empty once confirmed.
    Q_PROPERTY(QString addressProblem READ addressProblem NOTIFY walletChanged)
    /// @brief True while the address is being checked against the wallet's phrase.
    Q_PROPERTY(bool addressChecking READ addressChecking NOTIFY walletChanged)
    /// @brief The active wallet's balance as {spendable, vesting, total} in base units: the
    /// current one, else the last one read; empty texts while none ever was.
    Q_PROPERTY(QVariantMap balance READ balance NOTIFY balanceChanged)
    /// @brief Why the balance could not be fetched; empty when it could.
    Q_PROPERTY(QString balanceError READ balanceError NOTIFY balanceChanged)
    /// @brief "as of 14:02" while the balance shown is the last one read; empty otherwise.
    Q_PROPERTY(QString balanceAsOf READ balanceAsOf NOTIFY balanceChanged)
    /// @brief Amounts in TSK when set, in ntesku otherwise.
    Q_PROPERTY(bool displayUnit READ displayUnit NOTIFY displayUnitChanged)
    Q_PROPERTY(tesku::TxHistoryModel* history READ history CONSTANT)
    /// @brief The wallet's transactions the history does not show yet.
    Q_PROPERTY(tesku::PendingTxModel* pending READ pending CONSTANT)
    Q_PROPERTY(bool historyLoading READ historyLoading NOTIFY historyChanged)
    /// @brief Whether no search of the history was answered.
    Q_PROPERTY(bool historyFailed READ historyFailed NOTIFY historyChanged)
    /// @brief Whether some searches failed, so the rows shown may not be all of them.
    Q_PROPERTY(bool historyIncomplete READ historyIncomplete NOTIFY historyChanged)
    /// @brief Whether a refresh asked for by the user is still running.
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)
    /// @brief What the screen shows while the fingerprint reader waits for the seed phrase.
    Q_PROPERTY(tesku::FingerprintPrompt* fingerprint READ fingerprint CONSTANT)
    /// @brief The new name as typed in the rename dialog.
    Q_PROPERTY(QString newName READ newName NOTIFY newNameChanged)

public:
    /// `providers` and `router` must outlive the controller.
    WalletDetailController(Providers& providers, Router& router, QString walletId, QObject* parent = nullptr);

    [[nodiscard]] bool found() const;
    [[nodiscard]] QString name() const;
    [[nodiscard]] QString address() const;
    [[nodiscard]] QString addressProblem() const;
    [[nodiscard]] bool addressChecking() const;
    [[nodiscard]] QVariantMap balance() const;
    [[nodiscard]] QString balanceError() const;
    [[nodiscard]] QString balanceAsOf() const;
    [[nodiscard]] bool displayUnit() const noexcept { return m_displayUnit; }
    [[nodiscard]] TxHistoryModel* history() noexcept { return &m_history; }
    [[nodiscard]] PendingTxModel* pending() noexcept { return &m_pending; }
    [[nodiscard]] bool historyLoading() const;
    [[nodiscard]] bool historyFailed() const;
    [[nodiscard]] bool historyIncomplete() const;
    [[nodiscard]] bool refreshing() const noexcept { return m_refreshing; }
    [[nodiscard]] const QString& newName() const noexcept { return m_newName; }
    [[nodiscard]] FingerprintPrompt* fingerprint() noexcept { return &m_fingerprint; }

    Q_INVOKABLE void toggleUnit();
    /// Fetches the balance again, then the history.
    Q_INVOKABLE void refresh();
    /// Fetches the history again.
    Q_INVOKABLE void retryHistory();
    Q_INVOKABLE void send();
    Q_INVOKABLE void receive();
    Q_INVOKABLE void forHost();
    Q_INVOKABLE void back();
    /// Shows the wallet's words (seedPhraseShown) once the owner has proved presence.
    Q_INVOKABLE void showSeedPhrase();
    /// Starts the new name from the wallet's name.
    Q_INVOKABLE void startRename();
    Q_INVOKABLE void editNewName(const QString& name);
    /// Renames the wallet to the new name trimmed; false, and nothing done, for a blank one.
    Q_INVOKABLE bool rename();
    /// Deletes the wallet, then leaves for home, or for onboarding when it was the last one.
    Q_INVOKABLE void deleteWallet();

Q_SIGNALS:
    void walletChanged();
    void balanceChanged();
    void displayUnitChanged();
    void historyChanged();
    void refreshingChanged();
    void newNameChanged();
    /// @brief The words to show, each as its position, ". " and the word.
    void seedPhraseShown(const QStringList& cells);
    /// @brief An action could not be done; `message` says which and why.
    void failed(const QString& message);

private:
    [[nodiscard]] const WalletModel* wallet() const;
    void watchBalance();
    void watchHistory();
    void onHistoryChanged();
    void reloadHistory();
    QCoro::Task<> refreshInOrder();
    QCoro::Task<> revealSeedPhrase();
    QCoro::Task<> removeWallet();
    /// Tells the screen, as "`doing`" followed by the failure's own message.
    [[nodiscard]] FailureHandler reportFailure(QString doing);

    Providers& m_providers;
    Router& m_router;
    QString m_walletId;
    /// The address the history belongs to, fixed while the screen is open.
    QString m_address;
    TxHistoryModel m_history;
    PendingTxModel m_pending;
    FingerprintPrompt m_fingerprint;
    QMetaObject::Connection m_balanceWatch;
    QMetaObject::Connection m_historyWatch;
    bool m_displayUnit = true;
    bool m_refreshing = false;
    QString m_newName;
};

} // namespace tesku
