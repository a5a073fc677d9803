#include "model/tx_search_response.h"

#include "core/error.h"
#include "model/json_reader.h"
#include "model/node_replies.h"

#include <QSet>

#include <algorithm>

namespace tesku {

namespace {

// The raw text of every element of the array under `key` (none when the key is missing). An
// element that is not an object, or more elements than a page holds, make the reply unusable.
std::vector<std::string_view> objectTexts(json::Object& root, std::string_view key)
{
    std::vector<std::string_view> texts;
    std::optional<json::Array> list = json::arrayField(root, key);
    if (!list) {
        return texts;
    }
    for (auto element : *list) {
        if (texts.size() == maxPageItems) {
            throw Error("Transaction search reply holds more entries than asked for");
        }
        json::Object object;
        std::string_view raw;
        if (std::move(element).get_object().get(object) != simdjson::SUCCESS
            || object.raw_json().get(raw) != simdjson::SUCCESS) {
            throw Error("Transaction search reply holds an entry that is not an object");
        }
        texts.push_back(raw);
    }
    return texts;
}

} // namespace

std::vector<TxSearchItem> parseTxSearchResponse(std::string_view body)
{
    // Checked whole first: reading on past a structural error is not safe with On-Demand,
    // and a reply that breaks off is no JSON object at all.
    std::optional<json::Document> reply;
    try {
        reply.emplace(body);
    } catch (const Error&) {
        return {};
    }
    const std::vector<std::string_view> responses = objectTexts(reply->root(), "tx_responses");
    const std::vector<std::string_view> txs = objectTexts(reply->root(), "txs");

    std::vector<TxSearchItem> items;
    items.reserve(responses.size());
    simdjson::ondemand::parser itemParser;
    for (std::size_t i = 0; i < responses.size(); ++i) {
        TxSearchItem item {
            PaddedJson(i < txs.size() ? txs[i] : std::string_view("{}")),
            PaddedJson(responses[i]),
            0,
            {},
        };
        simdjson::ondemand::document response;
        json::Object responseRoot;
        if (itemParser.iterate(item.txResponse.text()).get(response) == simdjson::SUCCESS
            && response.get_object().get(responseRoot) == simdjson::SUCCESS) {
            item.txhash = json::stringField(responseRoot, "txhash");
            item.height = json::integerField(responseRoot, "height").value_or(0);
        }
        items.push_back(std::move(item));
    }
    return items;
}

std::vector<TxSearchItem> joinTxSearchResults(std::vector<TxSearchItem> first, std::vector<TxSearchItem> second)
{
    std::vector<TxSearchItem> joined;
    joined.reserve(first.size() + second.size());
    QSet<QString> seen;
    for (std::vector<TxSearchItem>* list : { &first, &second }) {
        for (TxSearchItem& item : *list) {
            if (!seen.contains(item.txhash)) {
                seen.insert(item.txhash);
                joined.push_back(std::move(item));
            }
        }
    }
    std::stable_sort(
        joined.begin(), joined.end(), [](const TxSearchItem& a, const TxSearchItem& b) { return a.height > b.height; });
    return joined;
}

std::vector<TxHistoryItem> mergeTxHistory(const TxHistoryResults& results, const QString& address)
{
    std::vector<TxHistoryItem> items;
    items.reserve(results.contracts.size() + results.vestingRewards.size() + results.collateral.size()
        + results.grants.size() + results.unjails.size() + results.votes.size() + results.transfers.size());
    const auto readAll = [&items](const std::vector<TxSearchItem>& list, auto&& read) {
        for (const TxSearchItem& item : list) {
            items.push_back(read(item));
        }
    };
    readAll(results.contracts, &TxHistoryItem::fromContractTx);
    readAll(results.vestingRewards,
        [&address](const TxSearchItem& item) { return TxHistoryItem::fromVestingReward(item, address); });
    readAll(results.collateral, &TxHistoryItem::fromCollateralTx);
    readAll(results.grants, &TxHistoryItem::fromGrantTx);
    readAll(results.unjails, &TxHistoryItem::fromUnjailTx);
    readAll(results.votes, &TxHistoryItem::fromVoteTx);
    readAll(results.transfers, [&address](const TxSearchItem& item) {
        const TxHistoryItem transfer = TxHistoryItem::fromTxResponse(item);
        return transfer.type() == TxType::send && transfer.to() == address ? transfer.withType(TxType::receive)
                                                                           : transfer;
    });

    std::vector<TxHistoryItem> unique;
    unique.reserve(items.size());
    QSet<QString> seen;
    for (TxHistoryItem& item : items) {
        if (!seen.contains(item.txhash())) {
            seen.insert(item.txhash());
            unique.push_back(std::move(item));
        }
    }
    std::stable_sort(unique.begin(), unique.end(),
        [](const TxHistoryItem& a, const TxHistoryItem& b) { return a.height() > b.height(); });
    return unique;
}

} // namespace tesku
