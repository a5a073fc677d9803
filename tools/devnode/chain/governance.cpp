/*
 * Decides governance proposals with exact integer arithmetic on shares scaled by 10^18.
 * endVotingPeriods computes the total voting power once, then gives each proposal whose voting
 * ended its final tally and the status that verdict returns.
 */
#include "chain/governance.h"

#include "chain/chain_json.h"

namespace tesku::devnode {

namespace {

// The scaled value of 1.0.
const Amount one { "1000000000000000000" };

/// Whether part / whole exceeds the share, exactly (shares are scaled by 10^18).
bool exceeds(const Amount& part, const Amount& whole, const Amount& share)
{
    // Cross-multiplied so no division occurs: with part 1, whole 3 and share 0.334, 10^18 is not
    // above 1.002·10^18, so it does not exceed.
    return part * one > share * whole;
}

} // namespace

std::string_view Governance::verdict(const Tally& tally, const Amount& totalPower, const GovParams& params)
{
    const Amount voted = tally.yes + tally.abstain + tally.no + tally.noWithVeto;
    // Zero total power never reaches a quorum; reaching it needs a voted share of at least the
    // quorum, not more.
    const bool quorum = totalPower > 0 && voted * one >= params.quorum * totalPower;
    if (!quorum || voted == tally.abstain || exceeds(tally.noWithVeto, voted, params.vetoThreshold)) {
        return proposalstatus::rejected;
    }
    // By this point voted exceeds abstain, so the base is positive: yes 51 and no 49 give 51·10^18
    // > 50·10^18, so the proposal passes.
    return exceeds(tally.yes, voted - tally.abstain, params.threshold) ? proposalstatus::passed
                                                                       : proposalstatus::rejected;
}

Amount Governance::totalVotingPower(const Ledger& ledger)
{
    Amount total = 0;
    for (const auto& [address, account] : ledger.accounts) {
        if (account.known && account.kind != AccountKind::module) {
            total += account.balance;
        }
    }
    return total;
}

void Governance::endVotingPeriods(Ledger& ledger, std::int64_t blockSeconds)
{
    const Amount totalPower = totalVotingPower(ledger);
    for (auto& [id, proposal] : ledger.proposals) {
        const auto end = parseTimestamp(proposal.votingEndTime);
        // A proposal whose end time does not parse is skipped and stays in voting.
        if (proposal.status != proposalstatus::votingPeriod || !end || *end > blockSeconds) {
            continue;
        }
        proposal.finalTally = proposal.tally;
        proposal.status = verdict(proposal.tally, totalPower, ledger.govParams);
    }
}

} // namespace tesku::devnode
