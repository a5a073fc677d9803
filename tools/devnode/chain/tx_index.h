#pragma once

#include "chain/chain_json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tesku::devnode {

/// A transaction in a block, with its result.
struct IncludedTx {
    std::string hash;
    std::uint64_t height = 0;
    std::string timestamp;
    std::uint32_t code = 0;
    std::string codespace;
    std::string rawLog;
    Json tx;
    Json events = Json::array();
    std::uint64_t gasWanted = 0;
    std::uint64_t gasUsed = 0;

    /// The "tx_response" object of the chain's REST interface.
    [[nodiscard]] Json response() const;
};

/// An event search as the chain's transaction search takes it: conditions "type.key='value'"
/// joined by AND, all of which must hold (each may be met by a different event). "tx.height"
/// and "tx.hash" name the block height and the hash.
class TxQuery {
public:
    /// The query, or nothing when the text does not parse (the reason goes to `error`).
    [[nodiscard]] static std::optional<TxQuery> parse(std::string_view text, std::string& error);

    [[nodiscard]] bool matches(const IncludedTx& tx) const;

private:
    struct Condition {
        std::string eventType;
        std::string attribute;
        std::string value;
    };

    std::vector<Condition> m_conditions;
};

/// The included transactions, in block order, found by hash or by query.
class TxIndex {
public:
    void add(IncludedTx tx);

    [[nodiscard]] const IncludedTx* find(const std::string& hash) const;

    /// Every match, oldest first unless `newestFirst`.
    [[nodiscard]] std::vector<const IncludedTx*> search(const TxQuery& query, bool newestFirst) const;

private:
    std::vector<IncludedTx> m_txs;
    std::unordered_map<std::string, std::size_t> m_byHash;
};

} // namespace tesku::devnode
