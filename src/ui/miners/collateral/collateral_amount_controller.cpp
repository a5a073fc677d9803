/*
 * Holds the amount entry for a collateral deposit or withdrawal and hands a valid amount on to the
 * confirmation route. The entry's maximum and limit are chosen once by direction: a deposit uses
 * the active wallet's spendable balance, a withdrawal uses the active wallet's known collateral.
 * The collateral is read lazily at each check, and collateralChanged is re-emitted whenever the
 * collateral state or the active wallet changes.
 */
#include "ui/miners/collateral/collateral_amount_controller.h"

#include "state/collateral_notifier.h"
#include "state/providers.h"
#include "state/wallets_notifier.h"
#include "ui/miners/collateral/collateral_routes.h"
#include "ui/nav/router.h"
#include "ui/widgets/display_text.h"
#include "ui/widgets/spendable_balance.h"

namespace tesku {

CollateralAmountController::CollateralAmountController(
    bool isDeposit, Providers& providers, Router& router, QObject* parent)
    : QObject(parent)
    , m_isDeposit(isDeposit)
    , m_providers(providers)
    , m_router(router)
    , m_amount(isDeposit ? spendableMaximum(activeBalance(providers))
                         : AmountInput::Maximum([this] { return knownCollateral(); }),
          isDeposit ? withinSpendable(activeBalance(providers))
                    : AmountInput::Limit([this](const Amount& amount) { return beyondCollateral(amount); }),
          this)
{
    connect(&m_providers.collateral(), &CollateralNotifier::stateChanged, this,
        &CollateralAmountController::collateralChanged);
    connect(&m_providers.wallets(), &WalletsNotifier::activeWalletChanged, this,
        &CollateralAmountController::collateralChanged);
}

QString CollateralAmountController::currentCollateral() const
{
    const std::optional<Amount> collateral = knownCollateral();
    return collateral ? tskText(*collateral) : QString();
}

void CollateralAmountController::submit()
{
    // An empty result means the input found a problem, and no route is shown.
    const std::optional<Amount> amount = m_amount.check();
    if (!amount) {
        return;
    }
    m_router.show(collateral::confirmPath,
        QVariantMap { { QStringLiteral("amountNtesku"), QString::fromStdString(amount->str()) },
            { QStringLiteral("isDeposit"), m_isDeposit } });
}

void CollateralAmountController::back()
{
    m_router.back();
}

std::optional<Amount> CollateralAmountController::knownCollateral() const
{
    const std::optional<WalletModel>& active = m_providers.wallets().activeWallet();
    const CollateralState& state = m_providers.collateral().state();
    // Figures loaded for another address are treated as unknown, never as this wallet's
    // collateral.
    if (!active || !state.hasFiguresOf(active->address())) {
        return std::nullopt;
    }
    return state.collateral();
}

QString CollateralAmountController::beyondCollateral(const Amount& amount) const
{
    // Until the active wallet's collateral is known the node has the last word, as the
    // balance has for a deposit.
    const std::optional<Amount> collateral = knownCollateral();
    // An empty result means no objection. With a known collateral of 5 TSK, 6 TSK is refused and 5
    // TSK passes.
    return collateral && amount > *collateral ? QStringLiteral("Exceeds current collateral") : QString();
}

} // namespace tesku
