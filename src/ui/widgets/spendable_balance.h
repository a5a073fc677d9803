#pragma once

#include "model/balance_model.h"
#include "state/async_value.h"
#include "ui/widgets/amount_input.h"

#include <functional>
#include <optional>

namespace tesku {

/// The active wallet's balance as it stands. The shared balance object is replaced when
/// another wallet becomes active, so a form looks it up at each use instead of keeping it.
using BalanceLookup = std::function<const AsyncValue<BalanceModel>&()>;

class Providers;

/// The active wallet's balance, looked up in `providers` (which must outlive it) at each use.
[[nodiscard]] BalanceLookup activeBalance(Providers& providers);

/// The spendable balance once it has loaded; nothing while it loads or after it failed, even
/// with an earlier read on show elsewhere: that one is not current and decides nothing.
[[nodiscard]] std::optional<Amount> loadedSpendable(const BalanceLookup& balance);

/// MAX of an amount that leaves the wallet: its spendable balance.
[[nodiscard]] AmountInput::Maximum spendableMaximum(BalanceLookup balance);
/// "Insufficient balance" past the spendable balance; until the balance has loaded (or when it
/// failed) the node has the last word.
[[nodiscard]] AmountInput::Limit withinSpendable(BalanceLookup balance);

} // namespace tesku
