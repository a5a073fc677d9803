/*
 * Builds balance look-ups and amount-form checks that read the active wallet's balance anew on
 * every call, so they follow a wallet switch.
 */
#include "ui/widgets/spendable_balance.h"

#include "state/balance_notifier.h"
#include "state/providers.h"

namespace tesku {

BalanceLookup activeBalance(Providers& providers)
{
    // Captures providers by reference and asks it each time, never keeping a balance object.
    return [&providers]() -> const AsyncValue<BalanceModel>& { return providers.balance().state(); };
}

std::optional<Amount> loadedSpendable(const BalanceLookup& balance)
{
    const AsyncValue<BalanceModel>& current = balance();
    if (!current.hasData()) {
        return std::nullopt;
    }
    return current.value().spendable();
}

AmountInput::Maximum spendableMaximum(BalanceLookup balance)
{
    return [balance = std::move(balance)] { return loadedSpendable(balance); };
}

AmountInput::Limit withinSpendable(BalanceLookup balance)
{
    return [balance = std::move(balance)](const Amount& amount) {
        const std::optional<Amount> spendable = loadedSpendable(balance);
        // An amount equal to the spendable balance passes; with no loaded balance every amount
        // passes.
        return spendable && amount > *spendable ? QStringLiteral("Insufficient balance") : QString();
    };
}

} // namespace tesku
