#pragma once

#include "model/tx_search_response.h"

#include <stdexcept>
#include <string>

namespace tesku::test {

/// The record a search of `kind` reads from a reply holding one transaction `tx` and its
/// execution result `response`, in the history of `address`.
inline TxHistoryItem readRecord(
    TxSearchKind kind, const std::string& tx, const std::string& response, const QString& address)
{
    const std::vector<TxHistoryItem> records
        = readTxSearchReply(R"({"txs":[)" + tx + R"(],"tx_responses":[)" + response + "]}", kind, address);
    if (records.size() != 1) {
        throw std::logic_error("A reply of one result read as " + std::to_string(records.size()) + " records");
    }
    return records.front();
}

} // namespace tesku::test
