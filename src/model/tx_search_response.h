#pragma once

#include "model/tx_history_item.h"
#include "model/tx_search_item.h"

#include <QString>

#include <string_view>
#include <vector>

namespace tesku {

/// Returns the results of one transaction-search reply: the i-th "tx_responses" entry paired
/// with the i-th "txs" entry ("{}" when "txs" is shorter). A body that is not a JSON object
/// gives no results. Throws Error when an entry is not an object: the whole reply is then
/// unusable.
[[nodiscard]] std::vector<TxSearchItem> parseTxSearchResponse(std::string_view body);

/// Joins the results of a two-request search: the first list's items first, items whose
/// "txhash" was already seen dropped, then ordered by height, highest first.
[[nodiscard]] std::vector<TxSearchItem> joinTxSearchResults(
    std::vector<TxSearchItem> first, std::vector<TxSearchItem> second);

/// The search results of one history refresh, one list per query.
struct TxHistoryResults {
    std::vector<TxSearchItem> transfers;
    std::vector<TxSearchItem> vestingRewards;
    std::vector<TxSearchItem> collateral;
    std::vector<TxSearchItem> grants;
    std::vector<TxSearchItem> unjails;
    std::vector<TxSearchItem> votes;
    std::vector<TxSearchItem> contracts;
};

/// Turns the results of a refresh into the wallet's history: each kind read by its parser
/// in the order contract, vesting reward, collateral, grant, unjail, vote, transfer (a
/// transfer to `address` becomes a receive); a hash seen before is dropped, so a transaction
/// found by several queries keeps the kind read first; then ordered by height, highest first.
[[nodiscard]] std::vector<TxHistoryItem> mergeTxHistory(const TxHistoryResults& results, const QString& address);

} // namespace tesku
