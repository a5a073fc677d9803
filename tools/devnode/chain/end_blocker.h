#pragma once

#include "chain/ledger.h"

#include <cstdint>

namespace tesku::devnode {

/// What the chain does at the end of every block, after its transactions: collateral whose
/// unbonding epoch has come returns to its owner's balance, and proposals whose voting time is
/// over are decided.
class EndBlocker {
public:
    EndBlocker() = delete;

    static void run(Ledger& ledger, std::int64_t blockSeconds);

private:
    static void completeUnbonding(Ledger& ledger);
};

} // namespace tesku::devnode
