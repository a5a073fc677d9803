#pragma once

#include "core/amount.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

/// The records a chain node answers with, and the readers that turn reply bodies into them.
/// A reader throws Error when the reply is not of the expected shape; where a query has a
/// neutral answer for such a reply, it says so.
namespace tesku {

/// The most items a list reply may hold: every list request asks for a page of this many, so a
/// node that sends more is not answering the question asked.
inline constexpr std::size_t maxPageItems = 50;

/// The most nodes taken from a participants list, which any node may serve.
inline constexpr qsizetype maxParticipantHosts = 100;

/// A node's own report of its chain and sync state, with the time the question took.
struct NodeStatus {
    QString network;
    bool catchingUp = false;
    std::int64_t latencyMs = 0;
};

/// The numbers an account signs with.
struct AccountInfo {
    std::uint64_t accountNumber = 0;
    std::uint64_t sequence = 0;
};

/// Where a transaction stands. `broadcasting`: signed, the node's answer not in yet. A broadcast's
/// answer says at most `pending` (accepted into the node's mempool) or `failed` (refused); only
/// the block says `included` (code 0) or `failed` (a non-zero code, the fee and the sequence
/// spent all the same). `unknown`: no answer settled it in time.
enum class TxStatus { broadcasting, pending, included, failed, unknown };

/// What the chain said of a transaction: its code and log at the stage `status` names.
struct BroadcastResult {
    std::int64_t code = 0;
    QString txhash;
    QString rawLog;
    TxStatus status = TxStatus::pending;
};

/// The final or current vote counts of a proposal.
struct TallyResult {
    Amount yesCount;
    Amount abstainCount;
    Amount noCount;
    Amount noWithVetoCount;

    [[nodiscard]] Amount totalVotes() const { return yesCount + abstainCount + noCount + noWithVetoCount; }
};

/// One governance proposal.
struct ProposalItem {
    QString id;
    QString title;
    QString summary;
    QString status;
    QString proposer;
    std::optional<QDateTime> votingStartTime;
    std::optional<QDateTime> votingEndTime;
    TallyResult finalTallyResult;
    QString messageType;

    [[nodiscard]] bool isVotingPeriod() const { return status == QLatin1String("PROPOSAL_STATUS_VOTING_PERIOD"); }
    [[nodiscard]] bool isPassed() const { return status == QLatin1String("PROPOSAL_STATUS_PASSED"); }
    [[nodiscard]] bool isRejected() const { return status == QLatin1String("PROPOSAL_STATUS_REJECTED"); }
};

/// What the wallet needs to know of a validator.
struct ValidatorInfo {
    bool jailed = false;
};

/// Collateral on its way back to the spendable balance.
struct UnbondingEntry {
    Amount amount;
    std::int64_t completionEpoch = 0;
};

/// The hosts a participants list names, at most maxParticipantHosts of them.
struct ParticipantHosts {
    QStringList hosts;
    /// The list named more hosts than were taken.
    bool truncated = false;
};

/// Readers of node reply bodies.
class NodeReplies {
public:
    NodeReplies() = delete;

    /// RPC status: "result" (or the reply itself) → node_info.network, sync_info.catching_up.
    /// The latency is the caller's to fill in.
    [[nodiscard]] static NodeStatus nodeStatus(std::string_view body);
    /// "account", or its "base_account", or "base_vesting_account" → "base_account".
    [[nodiscard]] static AccountInfo accountInfo(std::string_view body);
    /// The first "ntesku" entry of "balances"; 0 when there is none.
    [[nodiscard]] static Amount spendableBalance(std::string_view body);
    /// The first "ntesku" entry of "total_amount"; 0 when there is none.
    [[nodiscard]] static Amount vesting(std::string_view body);
    /// "tx_response" of a broadcast.
    [[nodiscard]] static BroadcastResult broadcastResult(std::string_view body);
    /// "tx_response" of a lookup, `included` or `failed` by its code; nothing when absent or when
    /// it names another transaction. A missing hash is the one asked for.
    [[nodiscard]] static std::optional<BroadcastResult> txByHash(std::string_view body, const QString& hash);
    /// Every entry of "proposals"; more than maxPageItems is an unexpected shape.
    [[nodiscard]] static std::vector<ProposalItem> proposals(std::string_view body);
    /// "proposal"; nothing when absent.
    [[nodiscard]] static std::optional<ProposalItem> proposal(std::string_view body);
    /// "tally", read as a proposal's "final_tally_result": a count that is absent or not a
    /// number reads 0.
    [[nodiscard]] static TallyResult tally(std::string_view body);
    /// "validator"; nothing when absent or when the reply carries a non-zero "code".
    [[nodiscard]] static std::optional<ValidatorInfo> validatorInfo(std::string_view body);
    /// "amount" → "amount"; 0 when either level is absent.
    [[nodiscard]] static Amount collateral(std::string_view body);
    /// Every entry of "unbondings".
    [[nodiscard]] static std::vector<UnbondingEntry> unbondingCollateral(std::string_view body);
    /// The distinct hosts of the participants' "inference_url", in first-seen order, each from a
    /// URL a node may have (nodeBaseUrl); the first maxParticipantHosts only.
    [[nodiscard]] static ParticipantHosts participantHosts(std::string_view body);
};

} // namespace tesku
