/*
 * Drives the grant's confirmation screen. confirm hands execute to the SigningStep, which runs it
 * once the owner's presence is checked. execute sends a grant from the active wallet to the
 * grantee address fixed at construction, then opens the result page with the outcome's verdict.
 * The granter address is never stored but read from the wallets notifier on each call, and
 * presence-check failures pass straight through as failed.
 */
#include "ui/miners/grant/grant_confirm_controller.h"

#include "state/grant_notifier.h"
#include "state/providers.h"
#include "state/wallets_notifier.h"
#include "ui/miners/grant/grant_routes.h"
#include "ui/nav/router.h"
#include "ui/widgets/tx_outcome.h"

#include <QPointer>

namespace tesku {

GrantConfirmController::GrantConfirmController(
    Providers& providers, Router& router, QString granteeAddress, QObject* parent)
    : QObject(parent)
    , m_providers(providers)
    , m_router(router)
    , m_granteeAddress(std::move(granteeAddress))
    , m_signing(
          providers, router, [this] { return granterAddress(); }, this)
{
    // The granter address has no stored copy, so a wallet switch is relayed as changed to make QML
    // read it again.
    connect(&m_providers.wallets(), &WalletsNotifier::activeWalletChanged, this, &GrantConfirmController::changed);
    connect(&m_signing, &SigningStep::changed, this, &GrantConfirmController::changed);
    connect(&m_signing, &SigningStep::failed, this, &GrantConfirmController::failed);
}

QString GrantConfirmController::granterAddress() const
{
    const std::optional<WalletModel>& active = m_providers.wallets().activeWallet();
    return active ? active->address() : QString();
}

void GrantConfirmController::confirm()
{
    m_signing.start([this] { return execute(); });
}

void GrantConfirmController::back()
{
    m_router.back();
}

QCoro::Task<> GrantConfirmController::execute()
{
    // The wallet is read when the grant starts; without an active wallet nothing is sent and no
    // result page opens.
    const std::optional<WalletModel> wallet = m_providers.wallets().activeWallet();
    if (!wallet) {
        co_return;
    }
    // The QPointer turns null if the controller is destroyed during the await, so the check below
    // never touches a dead object.
    const QPointer<GrantConfirmController> alive(this);
    GrantRequest request { .walletId = wallet->id(), .granter = wallet->address(), .grantee = m_granteeAddress };
    QCoro::Task<OperationOutcome> granting = m_providers.grant().grantPermissions(std::move(request));
    const OperationOutcome outcome = co_await std::move(granting);
    // The user may have left the screen while the grant ran: then nobody waits for the outcome here.
    if (!alive || m_router.currentPath() != grant::confirmPath) {
        co_return;
    }
    m_router.show(grant::resultPath, TxOutcome::routeExtra(TxOutcome::verdictOf(outcome)));
}

} // namespace tesku
