#pragma once

#include "model/node_replies.h"

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>

#include <cstdint>

namespace tesku {

/// What a signed transaction does.
enum class TxKind { send, vote, unjail, grant, deposit, withdraw };

/// One transaction a wallet signed, from its signing to the chain's verdict: kept so that a
/// transaction whose fate is not known yet is never forgotten, nor sent twice unawares.
struct TxRecord {
    /// The upper-case hexadecimal SHA-256 of the signed bytes, as the chain names it.
    QString txhash;
    /// The signing account.
    QString signer;
    TxKind kind = TxKind::send;
    /// The recipient of a send, the grantee of a grant, the proposal of a vote; empty for none.
    QString counterparty;
    /// Base units moved (a decimal text); empty for none.
    QString amountNtesku;
    std::uint64_t sequence = 0;
    TxStatus status = TxStatus::broadcasting;
    /// The chain's code and log once it has said something.
    std::int64_t code = 0;
    QString log;
    /// When it was signed, in UTC.
    QDateTime createdAt;

    /// True once the chain has decided: included or failed.
    [[nodiscard]] bool settled() const noexcept { return status == TxStatus::included || status == TxStatus::failed; }

    /// The stored form, every value a string.
    [[nodiscard]] nlohmann::ordered_json toJson() const;
    /// Reads the stored form. Throws FormatError when a member is missing or out of its range.
    [[nodiscard]] static TxRecord fromJson(const nlohmann::ordered_json& json);

    friend bool operator==(const TxRecord&, const TxRecord&) = default;
};

} // namespace tesku
