#pragma once

#include "state/wallets_notifier.h"

#include <QString>

namespace tesku {

/// Why a wallet's address cannot be used to receive or send yet: it is still being checked
/// against the wallet's phrase, or it does not match it. Empty once confirmed.
[[nodiscard]] QString walletAddressProblem(WalletsNotifier::AddressCheck check);

} // namespace tesku
