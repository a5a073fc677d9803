/*
 * Runs the end-of-block work in a fixed order. First, collateral whose unbonding has come due is
 * paid back into balances. Then governance closes the voting periods that are over at the block's
 * time.
 */
#include "chain/end_blocker.h"

#include "chain/governance.h"

#include <algorithm>

namespace tesku::devnode {

void EndBlocker::run(Ledger& ledger, std::int64_t blockSeconds)
{
    completeUnbonding(ledger);
    Governance::endVotingPeriods(ledger, blockSeconds);
}

void EndBlocker::completeUnbonding(Ledger& ledger)
{
    for (auto it = ledger.unbonding.begin(); it != ledger.unbonding.end();) {
        auto& [participant, entries] = *it;
        // An entry is due when its completion epoch is at or before the current one. An entry for
        // epoch 9 pays out during epoch 9.
        const auto complete
            = [&ledger](const UnbondingEntry& entry) { return entry.completionEpoch <= ledger.currentEpoch; };
        for (const UnbondingEntry& entry : entries) {
            if (complete(entry)) {
                ledger.touchAccount(participant).balance += entry.amount;
            }
        }
        // The same predicate removes exactly the entries just credited. A participant whose list
        // becomes empty is erased, and erase returns the next iterator so the loop stays valid.
        std::erase_if(entries, complete);
        it = entries.empty() ? ledger.unbonding.erase(it) : std::next(it);
    }
}

} // namespace tesku::devnode
