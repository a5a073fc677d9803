/*
 * Runs a confirmed collateral deposit or withdrawal for the active wallet through a signing step
 * and opens the result screen with its verdict. The signing step proves presence and then calls
 * execute(); its changed and failed signals are forwarded, and a change of active wallet also
 * emits changed so the address refreshes.
 */
#include "ui/miners/collateral/collateral_confirm_controller.h"

#include "state/collateral_notifier.h"
#include "state/providers.h"
#include "state/wallets_notifier.h"
#include "ui/miners/collateral/collateral_routes.h"
#include "ui/nav/router.h"
#include "ui/widgets/tx_outcome.h"

#include <QPointer>

namespace tesku {

CollateralConfirmController::CollateralConfirmController(
    QString amountNtesku, bool isDeposit, Providers& providers, Router& router, QObject* parent)
    : QObject(parent)
    , m_amountNtesku(std::move(amountNtesku))
    , m_isDeposit(isDeposit)
    , m_providers(providers)
    , m_router(router)
    , m_step(
          providers, router, [this] { return address(); }, this)
{
    connect(&m_step, &SigningStep::changed, this, &CollateralConfirmController::changed);
    connect(&m_step, &SigningStep::failed, this, &CollateralConfirmController::failed);
    connect(&m_providers.wallets(), &WalletsNotifier::activeWalletChanged, this, &CollateralConfirmController::changed);
}

QString CollateralConfirmController::address() const
{
    const std::optional<WalletModel>& active = m_providers.wallets().activeWallet();
    return active ? active->address() : QString();
}

void CollateralConfirmController::confirm()
{
    m_step.start([this] { return execute(); });
}

void CollateralConfirmController::back()
{
    m_router.back();
}

QCoro::Task<> CollateralConfirmController::execute()
{
    // Taken by value before the await, so the request keeps this wallet even if the active one
    // changes during signing.
    const std::optional<WalletModel> wallet = m_providers.wallets().activeWallet();
    if (!wallet) {
        co_return;
    }
    const QPointer<CollateralConfirmController> alive(this);
    CollateralNotifier& collateral = m_providers.collateral();
    CollateralRequest request {
        .walletId = wallet->id(), .address = wallet->address(), .amountNtesku = m_amountNtesku
    };
    QCoro::Task<OperationOutcome> running
        = m_isDeposit ? collateral.deposit(std::move(request)) : collateral.withdraw(std::move(request));
    const OperationOutcome outcome = co_await std::move(running);
    // The owner may have left the screen meanwhile: then nobody waits for the outcome here.
    if (!alive || m_router.currentPath() != collateral::confirmPath) {
        co_return;
    }
    QVariantMap extra = TxOutcome::routeExtra(TxOutcome::verdictOf(outcome));
    // The result screen needs the direction for its title and for retry.
    extra.insert(QStringLiteral("isDeposit"), m_isDeposit);
    m_router.show(collateral::resultPath, extra);
}

} // namespace tesku
