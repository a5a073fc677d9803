#pragma once

#include "chain/ledger.h"

#include <cstdint>
#include <string_view>

namespace tesku::devnode {

/// The end of voting as the gov module's end blocker does it: the final tally is written and
/// the proposal passes or is rejected by quorum, veto and threshold. The node weighs a vote by
/// the voter's balance, so the power that could vote is the balance of every account but the
/// module accounts.
class Governance {
public:
    Governance() = delete;

    /// The status a proposal with `tally` ends in: rejected without a quorum of `totalPower`,
    /// without any vote other than abstain, or when the vetoes exceed their share of all
    /// votes; passed when yes exceeds the threshold of the votes that did not abstain.
    [[nodiscard]] static std::string_view verdict(
        const Tally& tally, const Amount& totalPower, const GovParams& params);

    /// The power that could vote: every account's balance but the module accounts'.
    [[nodiscard]] static Amount totalVotingPower(const Ledger& ledger);

    /// Decides every proposal in its voting period whose voting end time is not after
    /// `blockSeconds`.
    static void endVotingPeriods(Ledger& ledger, std::int64_t blockSeconds);
};

} // namespace tesku::devnode
