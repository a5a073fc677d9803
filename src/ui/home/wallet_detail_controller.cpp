/*
 * Drives one wallet's screen, looking the wallet up by id in the wallets notifier on every read so
 * a rename or a deletion shows at once. The address is captured once at construction: the history,
 * the pending list and the history watch all stay tied to it. Balance and history are followed
 * through connections to the providers' notifiers, which are replaced whenever those notifiers
 * change. User actions either route elsewhere or run as detached coroutines that check the
 * controller is still alive after each await and report failures through `failed`.
 */
#include "ui/home/wallet_detail_controller.h"

#include "state/balance_notifier.h"
#include "state/tx_history_notifier.h"
#include "state/tx_tracker.h"
#include "state/wallets_notifier.h"
#include "storage/auth_service.h"
#include "storage/secure_storage_service.h"

#include "async/detached.h"
#include "state/providers.h"
#include "storage/secret_text.h"
#include "ui/home/balance_text.h"
#include "ui/nav/paths.h"
#include "ui/nav/router.h"
#include "ui/signing/confirm_presence.h"
#include "ui/widgets/wallet_address_text.h"

#include <QPointer>

namespace tesku {

WalletDetailController::WalletDetailController(Providers& providers, Router& router, QString walletId, QObject* parent)
    : QObject(parent)
    , m_providers(providers)
    , m_router(router)
    , m_walletId(std::move(walletId))
    , m_history(address(), providers.clock())
    , m_pending(providers.txTracker(), address())
{
    // Set once and never updated by walletChanged, so a wallet that was not found at construction
    // keeps an empty address and never gets a history.
    m_address = address();
    connect(&m_providers.wallets(), &WalletsNotifier::walletsChanged, this, &WalletDetailController::walletChanged);
    connect(
        &m_providers.wallets(), &WalletsNotifier::addressChecksChanged, this, &WalletDetailController::walletChanged);
    // watchBalance drops the old connection and connects to whatever m_providers.balance() returns
    // now, then re-emits balanceChanged.
    connect(&m_providers, &Providers::balanceChanged, this, &WalletDetailController::watchBalance);
    // Reloads only for this screen's account; moves of other accounts are ignored.
    connect(&m_providers, &Providers::accountMoved, this, [this](const QString& moved) {
        if (moved == m_address) {
            reloadHistory();
        }
    });
    watchBalance();
    // An empty address means the wallet was not found; historyLoading then stays true and nothing
    // is fetched.
    if (!m_address.isEmpty()) {
        watchHistory();
    }
}

const WalletModel* WalletDetailController::wallet() const
{
    const std::vector<WalletModel>& wallets = m_providers.wallets().wallets();
    const auto found = std::find_if(
        wallets.begin(), wallets.end(), [&](const WalletModel& wallet) { return wallet.id() == m_walletId; });
    // Points into the notifier's list, so callers read from it at once rather than keep it.
    return found == wallets.end() ? nullptr : &*found;
}

bool WalletDetailController::found() const
{
    return wallet() != nullptr;
}

QString WalletDetailController::name() const
{
    const WalletModel* shown = wallet();
    return shown == nullptr ? QString() : shown->name();
}

QString WalletDetailController::address() const
{
    const WalletModel* shown = wallet();
    return shown == nullptr ? QString() : shown->address();
}

QString WalletDetailController::addressProblem() const
{
    return found() ? walletAddressProblem(m_providers.wallets().addressCheck(m_walletId)) : QString();
}

bool WalletDetailController::addressChecking() const
{
    return found() && m_providers.wallets().addressCheck(m_walletId) == WalletsNotifier::AddressCheck::pending;
}

void WalletDetailController::watchBalance()
{
    disconnect(m_balanceWatch);
    m_balanceWatch = connect(
        &m_providers.balance(), &AsyncNotifierBase::stateChanged, this, &WalletDetailController::balanceChanged);
    Q_EMIT balanceChanged();
}

QVariantMap WalletDetailController::balance() const
{
    const std::optional<BalanceModel> read = shownBalance(m_providers.balance().state());
    // Decimal texts of base units, as a QML number would round a large amount; empty texts
    // while no balance was read, never zeros.
    const auto text = [&read](const Amount& amount) { return read ? QString::fromStdString(amount.str()) : QString(); };
    // The zero balance only supplies Amounts to call str() on; text() turns them into empty
    // strings when nothing was read.
    const BalanceModel shown = read.value_or(BalanceModel::zero());
    return { { QStringLiteral("spendable"), text(shown.spendable()) },
        { QStringLiteral("vesting"), text(shown.vesting()) }, { QStringLiteral("total"), text(shown.total()) } };
}

QString WalletDetailController::balanceError() const
{
    const AsyncValue<BalanceModel>& balance = m_providers.balance().state();
    return balance.errorText();
}

QString WalletDetailController::balanceAsOf() const
{
    return asOfText(m_providers.balance().state());
}

void WalletDetailController::watchHistory()
{
    // Without this disconnect, every reload would add another connection and onHistoryChanged
    // would run once per reload for each change.
    disconnect(m_historyWatch);
    m_historyWatch = connect(&m_providers.txHistory(m_address), &AsyncNotifierBase::stateChanged, this,
        &WalletDetailController::onHistoryChanged);
    onHistoryChanged();
}

void WalletDetailController::onHistoryChanged()
{
    const AsyncValue<TxHistory>& state = m_providers.txHistory(m_address).state();
    // While loading or failed, the model is emptied rather than keeping the rows of an earlier
    // address or load.
    m_history.setItems(state.hasData() ? state.value().items : std::vector<TxHistoryItem>());
    Q_EMIT historyChanged();
}

bool WalletDetailController::historyLoading() const
{
    // True for a missing wallet, so that screen shows a spinner rather than an empty or failed
    // history.
    return m_address.isEmpty() || m_providers.txHistory(m_address).state().isLoading();
}

bool WalletDetailController::historyFailed() const
{
    return !m_address.isEmpty() && m_providers.txHistory(m_address).state().hasError();
}

bool WalletDetailController::historyIncomplete() const
{
    if (m_address.isEmpty()) {
        return false;
    }
    const AsyncValue<TxHistory>& state = m_providers.txHistory(m_address).state();
    return state.hasData() && !state.value().complete;
}

void WalletDetailController::retryHistory()
{
    if (!m_address.isEmpty()) {
        reloadHistory();
    }
}

void WalletDetailController::reloadHistory()
{
    // Invalidating first makes txHistory(m_address) fetch again, and watchHistory then connects to
    // that fresh notifier.
    m_providers.invalidateTxHistory(m_address);
    watchHistory();
}

void WalletDetailController::toggleUnit()
{
    m_displayUnit = !m_displayUnit;
    Q_EMIT displayUnitChanged();
}

void WalletDetailController::refresh()
{
    // A second refresh while one runs is dropped; m_refreshing is cleared either at the end of
    // refreshInOrder or by the failure handler.
    if (m_refreshing || m_address.isEmpty()) {
        return;
    }
    m_refreshing = true;
    Q_EMIT refreshingChanged();
    startDetached(this, refreshInOrder(), [this](const std::exception&) {
        // The balance and the history publish their own failures; the refresh only has to end.
        m_refreshing = false;
        Q_EMIT refreshingChanged();
    });
}

QCoro::Task<> WalletDetailController::refreshInOrder()
{
    // The controller can be destroyed while the balance refresh is awaited; the QPointer then
    // reads null and no member is touched.
    const QPointer<WalletDetailController> alive(this);
    QCoro::Task<> balance = m_providers.balance().refresh();
    co_await std::move(balance);
    if (!alive) {
        co_return;
    }
    // The history reloads only after the balance refresh has finished, and not at all if the
    // balance refresh throws.
    reloadHistory();
    m_refreshing = false;
    Q_EMIT refreshingChanged();
}

void WalletDetailController::send()
{
    m_router.show(paths::send);
}

void WalletDetailController::receive()
{
    m_router.show(paths::receive);
}

void WalletDetailController::forHost()
{
    m_router.show(paths::miners);
}

void WalletDetailController::back()
{
    m_router.back();
}

void WalletDetailController::showSeedPhrase()
{
    startDetached(this, revealSeedPhrase(), reportFailure(QStringLiteral("Could not read the keyring: ")));
}

QCoro::Task<> WalletDetailController::revealSeedPhrase()
{
    const QPointer<WalletDetailController> alive(this);
    // Copied before the first await so the mnemonic is read for the wallet this screen was opened
    // on.
    const QString walletId = m_walletId;
    WalletsNotifier& wallets = m_providers.wallets();
    QCoro::Task<bool> confirmation
        = confirmPresence(*m_providers.secureStorage(), m_providers.authService(), m_router, &m_fingerprint);
    const bool present = co_await std::move(confirmation);
    // A declined or failed proof of presence ends quietly; errors thrown inside reach
    // reportFailure.
    if (!alive || !present) {
        co_return;
    }
    QCoro::Task<std::optional<SecretString>> reading = wallets.getMnemonic(walletId);
    const std::optional<SecretString> mnemonic = co_await std::move(reading);
    if (!alive || !mnemonic) {
        co_return;
    }
    QStringList cells;
    // For a two-word phrase the cells are "1. " followed by the first word and "2. " followed by
    // the second, numbered from 1.
    const QStringList words = toQString(*mnemonic).split(u' ');
    for (qsizetype index = 0; index < words.size(); ++index) {
        cells.append(QString::number(index + 1) + QStringLiteral(". ") + words[index]);
    }
    Q_EMIT seedPhraseShown(cells);
}

void WalletDetailController::startRename()
{
    editNewName(name());
}

void WalletDetailController::editNewName(const QString& name)
{
    // Emits only on a real change, so a QML binding that writes the same text back does not loop.
    if (name != m_newName) {
        m_newName = name;
        Q_EMIT newNameChanged();
    }
}

bool WalletDetailController::rename()
{
    const QString trimmed = m_newName.trimmed();
    if (trimmed.isEmpty()) {
        return false;
    }
    // Returns true once the rename has started, not once it has finished; a later failure arrives
    // as `failed`.
    startDetached(this, m_providers.wallets().renameWallet(m_walletId, trimmed),
        reportFailure(QStringLiteral("Could not rename the wallet: ")));
    return true;
}

void WalletDetailController::deleteWallet()
{
    startDetached(this, removeWallet(), reportFailure(QStringLiteral("Could not delete the wallet: ")));
}

QCoro::Task<> WalletDetailController::removeWallet()
{
    const QPointer<WalletDetailController> alive(this);
    WalletsNotifier& wallets = m_providers.wallets();
    QCoro::Task<> deletion = wallets.deleteWallet(m_walletId);
    co_await std::move(deletion);
    // Leaving replaces this screen, and with it this controller: nothing after it touches them.
    if (alive) {
        // The list is read after the deletion, so removing the last wallet sends the owner to
        // onboarding.
        m_router.go(wallets.wallets().empty() ? paths::onboarding : paths::home);
    }
}

FailureHandler WalletDetailController::reportFailure(QString doing)
{
    // The handler captures `this`; startDetached is handed `this` as well. For "Could not delete
    // the wallet: " and a failure whose what() is "busy", the screen gets "Could not delete the
    // wallet: busy".
    return [this, doing = std::move(doing)](
               const std::exception& failure) { Q_EMIT failed(doing + QString::fromUtf8(failure.what())); };
}

} // namespace tesku
