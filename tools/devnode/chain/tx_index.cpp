/*
 * Keeps included transactions in block order and finds them by hash or by a parsed event query.
 * TxQuery::parse turns "type.key=value" conditions joined by " AND " into a list. matches requires
 * every condition to hold, each against the tx's own height or hash or against any one event.
 * TxIndex::search runs matches over all stored transactions and can reverse the result.
 * IncludedTx::response builds the REST result object for one stored transaction.
 */
#include "chain/tx_index.h"

#include <algorithm>
#include <cctype>

namespace tesku::devnode {

namespace {

// Whitespace is judged by std::isspace after a cast to unsigned char, so bytes above 127 do not
// reach isspace as negative values.
std::string_view trim(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0) {
        text.remove_suffix(1);
    }
    return text;
}

// Digits only: an empty string, a sign or a decimal point makes it false.
bool isNumber(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

Json IncludedTx::response() const
{
    // "@type" is set first, and update then copies in the stored tx's fields; an "@type" of the
    // tx's own would replace this one.
    Json typedTx { { "@type", "/cosmos.tx.v1beta1.Tx" } };
    typedTx.update(tx);
    // Height and gas figures are written as decimal strings, while code stays a number.
    return Json { { "height", std::to_string(height) }, { "txhash", hash }, { "codespace", codespace },
        { "code", code }, { "data", "" }, { "raw_log", rawLog }, { "logs", Json::array() }, { "info", "" },
        { "gas_wanted", std::to_string(gasWanted) }, { "gas_used", std::to_string(gasUsed) },
        { "tx", std::move(typedTx) }, { "timestamp", timestamp }, { "events", events } };
}

// Example: "tx.height=5 AND message.sender='abc'" yields (tx, height, 5) and (message, sender,
// abc). The split is on the exact text " AND ", with single spaces around it.
std::optional<TxQuery> TxQuery::parse(std::string_view text, std::string& error)
{
    TxQuery query;
    constexpr std::string_view separator = " AND ";
    while (true) {
        const auto end = text.find(separator);
        const std::string_view part = trim(text.substr(0, end));
        const auto equals = part.find('=');
        const std::string_view key = equals == std::string_view::npos ? part : trim(part.substr(0, equals));
        const auto dot = key.find('.');
        // A condition with no '=' leaves key as the whole part and value empty, and the check
        // below refuses it.
        std::string_view value = equals == std::string_view::npos ? std::string_view() : trim(part.substr(equals + 1));
        // A single quote on its own is shorter than two characters, so it counts as unquoted and
        // then fails isNumber.
        const bool quoted = value.size() >= 2 && value.front() == '\'' && value.back() == '\'';
        // The key needs a dot with text on both sides. Only the first dot splits, so "a.b.c" gives
        // type "a" and attribute "b.c".
        if (equals == std::string_view::npos || dot == std::string_view::npos || dot == 0 || dot + 1 == key.size()
            || (!quoted && !isNumber(value))) {
            error = "failed to parse query condition \"" + std::string(part) + "\"";
            return std::nullopt;
        }
        if (quoted) {
            value = value.substr(1, value.size() - 2);
        }
        query.m_conditions.push_back(
            { std::string(key.substr(0, dot)), std::string(key.substr(dot + 1)), std::string(value) });
        if (end == std::string_view::npos) {
            return query;
        }
        text.remove_prefix(end + separator.size());
    }
}

bool TxQuery::matches(const IncludedTx& tx) const
{
    return std::all_of(m_conditions.begin(), m_conditions.end(), [&tx](const Condition& condition) {
        // Heights compare as decimal text, so "05" never matches height 5.
        if (condition.eventType == "tx" && condition.attribute == "height") {
            return condition.value == std::to_string(tx.height);
        }
        if (condition.eventType == "tx" && condition.attribute == "hash") {
            return condition.value == tx.hash;
        }
        // Event and attribute values are compared as exact strings, with no numeric comparison.
        return std::any_of(tx.events.begin(), tx.events.end(), [&condition](const Json& event) {
            if (event.value("type", "") != condition.eventType) {
                return false;
            }
            const Json& attributes = event["attributes"];
            return std::any_of(attributes.begin(), attributes.end(), [&condition](const Json& attribute) {
                return attribute.value("key", "") == condition.attribute
                    && attribute.value("value", "") == condition.value;
            });
        });
    });
}

// A hash that was added before now maps to the newer entry, while both stay in the list. Pointers
// from find or search may dangle after an add, since the vector can reallocate.
void TxIndex::add(IncludedTx tx)
{
    m_byHash[tx.hash] = m_txs.size();
    m_txs.push_back(std::move(tx));
}

const IncludedTx* TxIndex::find(const std::string& hash) const
{
    const auto found = m_byHash.find(hash);
    return found != m_byHash.end() ? &m_txs[found->second] : nullptr;
}

// Tests every stored transaction, oldest first; reversing afterwards gives newest first.
std::vector<const IncludedTx*> TxIndex::search(const TxQuery& query, bool newestFirst) const
{
    std::vector<const IncludedTx*> out;
    for (const auto& tx : m_txs) {
        if (query.matches(tx)) {
            out.push_back(&tx);
        }
    }
    if (newestFirst) {
        std::reverse(out.begin(), out.end());
    }
    return out;
}

} // namespace tesku::devnode
