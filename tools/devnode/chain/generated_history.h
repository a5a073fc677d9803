#pragma once

#include "chain/chain_json.h"

namespace tesku::devnode {

/// Writes out the genesis' "generated" request as ordinary genesis entries, so that tests and
/// benchmarks get many accounts and a long history of every kind without writing them by hand:
///
///     "generated": {"accounts": "200", "transactions": "1000", "wallets": ["tesku1…"]}
///
/// adds `accounts` funded base accounts at fixed addresses, and `transactions` past
/// transactions that cycle through every kind a wallet's history shows (sends both ways, a
/// failed send, vote, collateral deposit and withdrawal, grant, unjail, contract deposit and
/// withdrawal, vesting reward). Each involves one of `wallets` in turn (the generated accounts
/// when none are named) with a generated account as the other side, and they take the heights
/// and seconds just before the genesis'. Their signers' sequences count them.
class GeneratedHistory {
public:
    GeneratedHistory() = delete;

    /// Expands `document` in place; throws std::runtime_error for a request it cannot meet.
    static void expand(Json& document);
};

} // namespace tesku::devnode
