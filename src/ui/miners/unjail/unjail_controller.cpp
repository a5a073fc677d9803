/*
 * Holds the unjail screen's state. It keeps a jailed-flag notifier for the active wallet's account
 * and turns its three-way answer into status text, icon and tone. The unjail itself goes out
 * through SigningStep. A wallet switch replaces the notifier and asks the node again. After an
 * unjail the verdict goes into the TxOutcome and showingResult switches the screen to it; retry
 * switches back. Every state change funnels into the one changed signal.
 */
#include "ui/miners/unjail/unjail_controller.h"

#include "async/detached.h"
#include "core/crypto/address_service.h"
#include "core/error.h"
#include "state/providers.h"
#include "state/tx_operation_notifier.h"
#include "state/validator_jailed_notifier.h"
#include "state/wallets_notifier.h"
#include "ui/nav/router.h"

#include <QPointer>

namespace tesku {

UnjailController::UnjailController(Providers& providers, Router& router, QObject* parent)
    : QObject(parent)
    , m_providers(providers)
    , m_router(router)
    , m_outcome({}, providers.nodeManager(), providers.txTracker())
    , m_signing(
          providers, router, [this] { return m_jailed ? m_jailed->accountAddress() : QString(); }, this)
{
    connect(&m_signing, &SigningStep::changed, this, &UnjailController::changed);
    connect(&m_signing, &SigningStep::failed, this, &UnjailController::failed);
    connect(&m_providers.wallets(), &WalletsNotifier::activeWalletChanged, this, &UnjailController::followActiveWallet);
    // Runs once here so the screen asks the node as soon as it opens, and again on each wallet
    // switch through the connection above.
    followActiveWallet();
}

UnjailController::~UnjailController() = default;

void UnjailController::followActiveWallet()
{
    const std::optional<WalletModel>& active = m_providers.wallets().activeWallet();
    // Assigning destroys the previous notifier, and Qt drops a destroyed sender's connections, so
    // only the current notifier drives changed.
    m_jailed = active ? m_providers.validatorJailed(active->address()) : nullptr;
    if (m_jailed) {
        connect(m_jailed.get(), &AsyncNotifierBase::stateChanged, this, &UnjailController::changed);
    }
    Q_EMIT changed();
    // recheck does nothing when m_jailed is null, so without a wallet no question goes to the
    // node.
    recheck();
}

QString UnjailController::validatorAddress() const
{
    if (!m_jailed) {
        return {};
    }
    try {
        // toValoperAddress may throw Error for an address it cannot convert; the property then
        // reads as empty instead of letting the exception reach QML.
        return QString::fromStdString(AddressService::toValoperAddress(m_jailed->accountAddress().toStdString()));
    } catch (const Error&) {
        return {};
    }
}

std::optional<std::optional<bool>> UnjailController::knownFlag() const
{
    // The outer optional says whether the answer is known, the inner whether a validator was
    // found. Without a notifier the answer counts as known and empty, the same as no validator on
    // chain. While the state holds no data the outer optional is empty.
    if (!m_jailed) {
        return std::make_optional<std::optional<bool>>(std::nullopt);
    }
    const AsyncValue<std::optional<bool>>& state = m_jailed->state();
    if (!state.hasData()) {
        return std::nullopt;
    }
    return std::make_optional(state.value());
}

bool UnjailController::checking() const
{
    return m_jailed && m_jailed->state().isLoading();
}

QString UnjailController::checkError() const
{
    return m_jailed ? m_jailed->state().errorText() : QString();
}

bool UnjailController::jailed() const
{
    const std::optional<std::optional<bool>> flag = knownFlag();
    // Unknown and not-found both read as not jailed, so canUnjail stays false for them.
    return flag && flag->value_or(false);
}

QString UnjailController::statusText() const
{
    const std::optional<std::optional<bool>> flag = knownFlag();
    // Nothing shows until the node's answer is in.
    if (!flag) {
        return {};
    }
    if (!flag->has_value()) {
        return QStringLiteral("Validator not found on chain. Make sure your validator has been created.");
    }
    return **flag ? QStringLiteral("Your validator is jailed. Send an unjail transaction to resume operations.")
                  : QStringLiteral("Your validator is not jailed. No action needed.");
}

QString UnjailController::statusIcon() const
{
    const std::optional<std::optional<bool>> flag = knownFlag();
    // Unknown and not-found share the help icon and the unknown tone.
    if (!flag || !flag->has_value()) {
        return QStringLiteral("help.svg");
    }
    return **flag ? QStringLiteral("warning.svg") : QStringLiteral("check_circle.svg");
}

Palette::Tone UnjailController::statusTone() const
{
    const std::optional<std::optional<bool>> flag = knownFlag();
    if (!flag || !flag->has_value()) {
        return Palette::Tone::unknown;
    }
    return **flag ? Palette::Tone::unjail : Palette::Tone::success;
}

bool UnjailController::canUnjail() const
{
    // A busy signing step blocks a second unjail while the first is running.
    return jailed() && !m_signing.busy();
}

void UnjailController::recheck()
{
    if (m_jailed) {
        // The error handler only emits changed, so QML reads checking and checkError again; the
        // exception goes no further.
        startDetached(this, check(), [this](const std::exception&) { Q_EMIT changed(); });
    }
}

QCoro::Task<> UnjailController::check()
{
    // The guard lets tests await check() even when no wallet is active.
    if (m_jailed) {
        QCoro::Task<> refreshing = m_jailed->refresh();
        co_await std::move(refreshing);
    }
}

void UnjailController::unjail()
{
    // Calls made while not jailed, or while signing is busy, are dropped.
    if (!canUnjail()) {
        return;
    }
    m_signing.start([this] { return execute(); });
}

QCoro::Task<> UnjailController::execute()
{
    // Held by value, so the address and id stay fixed across the await even if the active wallet
    // changes.
    const std::optional<WalletModel> wallet = m_providers.wallets().activeWallet();
    if (!wallet) {
        co_return;
    }
    const QPointer<UnjailController> alive(this);
    QCoro::Task<OperationOutcome> unjailing = m_providers.unjail().unjail(wallet->address(), wallet->id());
    const OperationOutcome outcome = co_await std::move(unjailing);
    if (!alive) {
        co_return;
    }
    // Unlike the grant flow, the outcome stays on this screen; m_showingResult swaps it in for the
    // status.
    m_outcome.setVerdict(TxOutcome::verdictOf(outcome));
    m_showingResult = true;
    Q_EMIT changed();
    // Whatever the chain decided, the flag from before the unjail may be wrong now.
    recheck();
}

void UnjailController::retry()
{
    // Clears the unjail provider's stored result as well as this screen's verdict, so the status
    // view returns clean.
    m_providers.unjail().clearResult();
    m_outcome.setVerdict({});
    m_showingResult = false;
    Q_EMIT changed();
}

void UnjailController::done()
{
    m_router.back();
}

void UnjailController::back()
{
    m_router.back();
}

} // namespace tesku
