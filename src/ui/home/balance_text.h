#pragma once

#include "model/balance_model.h"
#include "state/async_value.h"

#include <QString>

#include <optional>

namespace tesku {

/// The balance a display shows: the current one, else the last one read before a failure;
/// nothing while none was ever read. Never a zero standing in for an unknown.
[[nodiscard]] std::optional<BalanceModel> shownBalance(const AsyncValue<BalanceModel>& balance);

/// "as of 14:02", the local time (24-hour) of the last read, while the balance shown is not
/// current; empty otherwise.
[[nodiscard]] QString asOfText(const AsyncValue<BalanceModel>& balance);

} // namespace tesku
