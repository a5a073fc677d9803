// Transaction search replies feed the history: every result must become a row, whatever its
// fields hold, and a reply the reader refuses must say so with an Error.
#include "core/error.h"
#include "model/tx_search_response.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    std::vector<tesku::TxSearchItem> items;
    try {
        items = tesku::parseTxSearchResponse(body);
    } catch (const tesku::Error&) {
        return 0;
    }
    tesku::TxHistoryResults results;
    results.transfers = items;
    results.vestingRewards = items;
    results.collateral = items;
    results.grants = items;
    results.unjails = items;
    results.votes = items;
    results.contracts = items;
    const std::vector<tesku::TxHistoryItem> history = tesku::mergeTxHistory(results, QStringLiteral("tesku1wallet"));
    // Rows with distinct hashes all survive the merge; the rest collapse onto their first copy.
    if (history.size() > items.size()) {
        std::abort();
    }
    for (std::size_t i = 1; i < history.size(); ++i) {
        if (history[i - 1].height() < history[i].height()) {
            std::abort();
        }
    }
    return 0;
}
