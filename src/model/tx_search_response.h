#pragma once

#include "model/tx_history_item.h"

#include <QString>

#include <string_view>
#include <vector>

namespace tesku {

/// Which search a reply answers, and so how its results read as history records.
enum class TxSearchKind {
    /// Bank transfers: a transfer to the wallet reads as a receive, and a contract execution
    /// found by a transfer search as a contract record.
    transfers,
    vestingRewards,
    collateral,
    grants,
    unjails,
    votes,
    contracts,
};

/// Reads one transaction-search reply into the history records of `address`, in one walk over
/// its bytes: the i-th "tx_responses" entry paired with the i-th "txs" entry ("{}" when "txs"
/// is shorter), each read tolerantly (see TxHistoryItem). A body that is not one complete JSON
/// object gives no records. Throws Error when an entry is not an object, or a list holds more
/// entries than a page: the whole reply is then unusable. A record without a time takes the
/// time of reading.
[[nodiscard]] std::vector<TxHistoryItem> readTxSearchReply(
    std::string_view body, TxSearchKind kind, const QString& address);

/// Joins lists of records: earlier lists and earlier records first, a hash seen before
/// dropped (so a transaction found by several searches keeps the record read first), then
/// ordered by height, highest first.
[[nodiscard]] std::vector<TxHistoryItem> joinTxHistory(std::vector<std::vector<TxHistoryItem>> lists);

/// The records of a refresh, one list per search.
struct TxHistoryResults {
    std::vector<TxHistoryItem> transfers;
    std::vector<TxHistoryItem> vestingRewards;
    std::vector<TxHistoryItem> collateral;
    std::vector<TxHistoryItem> grants;
    std::vector<TxHistoryItem> unjails;
    std::vector<TxHistoryItem> votes;
    std::vector<TxHistoryItem> contracts;
};

/// The wallet's history from the records of a refresh: joined in the order contract, vesting
/// reward, collateral, grant, unjail, vote, transfer (see joinTxHistory).
[[nodiscard]] std::vector<TxHistoryItem> mergeTxHistory(TxHistoryResults results);

} // namespace tesku
