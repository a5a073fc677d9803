// Transaction search replies feed the history: every result must become a row, whatever its
// fields hold, and a reply the reader refuses must say so with an Error.
#include "core/error.h"
#include "model/tx_search_response.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const QString wallet = QStringLiteral("tesku1wallet");
    tesku::TxHistoryResults results;
    try {
        results.transfers = tesku::readTxSearchReply(body, tesku::TxSearchKind::transfers, wallet);
        results.vestingRewards = tesku::readTxSearchReply(body, tesku::TxSearchKind::vestingRewards, wallet);
        results.collateral = tesku::readTxSearchReply(body, tesku::TxSearchKind::collateral, wallet);
        results.grants = tesku::readTxSearchReply(body, tesku::TxSearchKind::grants, wallet);
        results.unjails = tesku::readTxSearchReply(body, tesku::TxSearchKind::unjails, wallet);
        results.votes = tesku::readTxSearchReply(body, tesku::TxSearchKind::votes, wallet);
        results.contracts = tesku::readTxSearchReply(body, tesku::TxSearchKind::contracts, wallet);
    } catch (const tesku::Error&) {
        return 0;
    }
    // Every kind reads the same results, so their hashes come from one set of at most this many.
    std::size_t mostResults = 0;
    for (const auto* list : { &results.transfers, &results.vestingRewards, &results.collateral, &results.grants,
             &results.unjails, &results.votes, &results.contracts }) {
        mostResults = std::max(mostResults, list->size());
    }
    const std::vector<tesku::TxHistoryItem> history = tesku::mergeTxHistory(std::move(results));
    // Rows with distinct hashes all survive the merge; the rest collapse onto their first copy.
    if (history.size() > mostResults) {
        std::abort();
    }
    for (std::size_t i = 1; i < history.size(); ++i) {
        if (history[i - 1].height() < history[i].height()) {
            std::abort();
        }
    }
    return 0;
}
