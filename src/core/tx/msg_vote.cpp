/*
 * Maps vote options to their screen labels and encodes a vote as a protobuf body with three
 * fields: proposal id, voter address and option number.
 */
#include "core/tx/msg_vote.h"

#include "core/tx/protobuf_writer.h"

namespace tesku {

std::string_view voteOptionLabel(VoteOption option) noexcept
{
    switch (option) {
    case VoteOption::yes:
        return "Yes";
    case VoteOption::abstain:
        return "Abstain";
    case VoteOption::no:
        return "No";
    case VoteOption::noWithVeto:
        return "No with Veto";
    }
    // Reached only for a value outside the four enumerators, which gets an empty label.
    return {};
}

MsgVote::MsgVote(std::uint64_t proposalId, std::string voter, VoteOption option)
    : m_proposalId(proposalId)
    , m_voter(std::move(voter))
    , m_option(option)
{
}

std::string_view MsgVote::typeUrl() const
{
    return "/cosmos.gov.v1.MsgVote";
}

std::vector<std::uint8_t> MsgVote::encode() const
{
    ProtobufWriter writer;
    writer.writeVarint(1, m_proposalId);
    writer.writeString(2, m_voter);
    // The enum's underlying value is the wire number, so noWithVeto goes out as 4.
    writer.writeVarint(3, static_cast<std::uint8_t>(m_option));
    return writer.toBytes();
}

} // namespace tesku
