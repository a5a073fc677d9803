/*
 * Drives the grant confirmation screen for one grantee address. confirm starts
 * authenticateAndGrant detached, which awaits confirmPresence; when that passes, execute asks the
 * grant state to grant permissions from the active wallet and then opens the result screen with
 * the verdict. The authenticating and executing flags each emit changed, and together with
 * otherSigning they keep a second start from running while one is under way. Wallet and signing
 * changes are forwarded to changed as well.
 */
#include "ui/controllers/grant_confirm_controller.h"

#include "async/detached.h"
#include "state/grant_notifier.h"
#include "state/providers.h"
#include "state/signing_activity.h"
#include "state/wallets_notifier.h"
#include "ui/controllers/confirm_presence.h"
#include "ui/router.h"
#include "ui/tx_outcome.h"

#include <QPointer>

namespace tesku {

namespace {

// Compared with the router's current path once the grant ends, to know whether this screen still
// shows.
const QString grantConfirmPath = QStringLiteral("/miners/grant/confirm");

} // namespace

GrantConfirmController::GrantConfirmController(
    Providers& providers, Router& router, QString granteeAddress, QObject* parent)
    : QObject(parent)
    , m_providers(providers)
    , m_router(router)
    , m_granteeAddress(std::move(granteeAddress))
{
    connect(&m_providers.wallets(), &WalletsNotifier::activeWalletChanged, this, &GrantConfirmController::changed);
    connect(&m_providers.signingActivity(), &SigningActivity::changed, this, &GrantConfirmController::changed);
}

QString GrantConfirmController::granterAddress() const
{
    const std::optional<WalletModel>& active = m_providers.wallets().activeWallet();
    return active ? active->address() : QString();
}

bool GrantConfirmController::otherSigning() const
{
    const QString granter = granterAddress();
    // While this controller executes, signing for the granter is its own and is not counted as
    // another flow's.
    return !m_executing && !granter.isEmpty() && m_providers.signingActivity().isSigning(granter);
}

void GrantConfirmController::confirm()
{
    if (m_authenticating || m_executing || otherSigning()) {
        return;
    }
    startDetached(this, authenticateAndGrant(), [this](const std::exception& failure) {
        // Nothing was signed: the button is there to try again.
        setAuthenticating(false);
        Q_EMIT failed(QStringLiteral("Could not read the keyring: ") + QString::fromUtf8(failure.what()));
    });
}

void GrantConfirmController::back()
{
    m_router.back();
}

QCoro::Task<> GrantConfirmController::authenticateAndGrant()
{
    const QPointer<GrantConfirmController> alive(this);
    setAuthenticating(true);
    // secureStorage() is dereferenced without a check, so the providers must hold storage by the
    // time a grant is confirmed.
    QCoro::Task<bool> confirming = confirmPresence(*m_providers.secureStorage(), m_providers.authService(), m_router);
    const bool confirmed = co_await std::move(confirming);
    // If the controller was destroyed during the PIN screen, alive is null and nothing may touch
    // members.
    if (!alive) {
        co_return;
    }
    setAuthenticating(false);
    if (confirmed) {
        QCoro::Task<> granting = execute();
        co_await std::move(granting);
    }
}

QCoro::Task<> GrantConfirmController::execute()
{
    const std::optional<WalletModel> wallet = m_providers.wallets().activeWallet();
    if (!wallet) {
        co_return;
    }
    const QPointer<GrantConfirmController> alive(this);
    setExecuting(true);
    GrantRequest request { .walletId = wallet->id(), .granter = wallet->address(), .grantee = m_granteeAddress };
    QCoro::Task<OperationOutcome> granting = m_providers.grant().grantPermissions(std::move(request));
    const OperationOutcome outcome = co_await std::move(granting);
    // The alive check comes before setExecuting(false), so a destroyed controller is never written
    // to.
    if (!alive) {
        co_return;
    }
    setExecuting(false);
    // The user may have left the screen while the grant ran: then nobody waits for the outcome here.
    if (m_router.currentPath() != grantConfirmPath) {
        co_return;
    }
    // verdictOf turns the raw outcome into the flags and texts the result screen reads by key.
    const TxOutcome::Verdict verdict = TxOutcome::verdictOf(outcome);
    m_router.show(QStringLiteral("/miners/grant/result"),
        QVariantMap { { QStringLiteral("success"), verdict.success },
            { QStringLiteral("unconfirmed"), verdict.unconfirmed }, { QStringLiteral("txhash"), verdict.txhash },
            { QStringLiteral("error"), verdict.error } });
}

void GrantConfirmController::setAuthenticating(bool authenticating)
{
    m_authenticating = authenticating;
    Q_EMIT changed();
}

void GrantConfirmController::setExecuting(bool executing)
{
    m_executing = executing;
    Q_EMIT changed();
}

} // namespace tesku
