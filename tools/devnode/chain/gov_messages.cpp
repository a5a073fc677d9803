#include "chain/message_checks.h"
#include "chain/message_kinds.h"
#include "chain/tx_error.h"

#include <array>

namespace tesku::devnode {

namespace {

constexpr std::array<std::string_view, 5> optionNames { "VOTE_OPTION_UNSPECIFIED", "VOTE_OPTION_YES",
    "VOTE_OPTION_ABSTAIN", "VOTE_OPTION_NO", "VOTE_OPTION_NO_WITH_VETO" };

std::string optionName(std::int32_t option)
{
    return option >= 0 && static_cast<std::size_t>(option) < optionNames.size()
        ? std::string(optionNames[static_cast<std::size_t>(option)])
        : std::to_string(option);
}

Amount& tallyOf(Tally& tally, std::int32_t option)
{
    switch (option) {
    case 1:
        return tally.yes;
    case 2:
        return tally.abstain;
    case 3:
        return tally.no;
    default:
        return tally.noWithVeto;
    }
}

/// cosmos.gov v1 MsgVote: records a vote on a proposal in its voting period; a later vote of
/// the same voter replaces the earlier one. The node weighs a vote by the voter's balance. The
/// option is checked by the message server, in the block.
class GovVote final : public TypedMessageKind<wire::MsgVote> {
public:
    [[nodiscard]] std::string_view typeUrl() const override { return "/cosmos.gov.v1.MsgVote"; }

protected:
    [[nodiscard]] std::string signerOf(const wire::MsgVote& message) const override
    {
        return MessageChecks::requireAccount(message.voter(), "voter");
    }

    [[nodiscard]] Json fields(const wire::MsgVote& message) const override
    {
        return Json { { "proposal_id", std::to_string(message.proposal_id()) }, { "voter", message.voter() },
            { "option", optionName(message.option()) }, { "metadata", message.metadata() } };
    }

    void apply(const wire::MsgVote& message, ExecContext& context) const override
    {
        const std::string voter = MessageChecks::requireAccount(message.voter(), "voter");
        if (message.option() < 1 || message.option() > 4) {
            throw TxError(7, "gov", optionName(message.option()) + ": invalid vote option");
        }
        // The keeper asks its set of proposals in voting, so a proposal it never had is as
        // inactive as one whose voting ended.
        const std::string id = std::to_string(message.proposal_id());
        const auto found = context.ledger.proposals.find(message.proposal_id());
        if (found == context.ledger.proposals.end() || found->second.status != proposalstatus::votingPeriod) {
            throw TxError(3, "gov", id + ": inactive proposal");
        }
        Proposal& proposal = found->second;
        if (const auto previous = proposal.votes.find(voter); previous != proposal.votes.end()) {
            tallyOf(proposal.tally, previous->second.first) -= previous->second.second;
        }
        const Amount weight = context.ledger.balanceOf(voter);
        proposal.votes[voter] = { message.option(), weight };
        tallyOf(proposal.tally, message.option()) += weight;
        context.events.push_back(makeEvent("proposal_vote",
            { { "option", "option:" + optionName(message.option()) + " weight:\"1.000000000000000000\"" },
                { "proposal_id", id }, { "voter", voter } }));
    }
};

} // namespace

std::unique_ptr<MessageKind> makeGovVote()
{
    return std::make_unique<GovVote>();
}

} // namespace tesku::devnode
