#pragma once

#include "core/tx/tx_message.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tesku {

/// A governance vote choice; the values are the governance module's wire numbers.
enum class VoteOption : std::uint8_t {
    yes = 1,
    abstain = 2,
    no = 3,
    noWithVeto = 4,
};

/// Returns the label shown on screen: "Yes", "Abstain", "No", "No with Veto".
[[nodiscard]] std::string_view voteOptionLabel(VoteOption option) noexcept;

/// A vote on a governance proposal (no metadata).
class MsgVote final : public TxMessage {
public:
    MsgVote(std::uint64_t proposalId, std::string voter, VoteOption option);

    [[nodiscard]] std::string_view typeUrl() const override;
    [[nodiscard]] std::vector<std::uint8_t> encode() const override;

    [[nodiscard]] std::uint64_t proposalId() const noexcept { return m_proposalId; }
    [[nodiscard]] const std::string& voter() const noexcept { return m_voter; }
    [[nodiscard]] VoteOption option() const noexcept { return m_option; }

private:
    std::uint64_t m_proposalId;
    std::string m_voter;
    VoteOption m_option;
};

} // namespace tesku
