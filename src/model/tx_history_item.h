#pragma once

#include "core/amount.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace tesku {

/// The kinds of history record.
enum class TxType {
    send,
    receive,
    vote,
    unjail,
    grantPermissions,
    collateralDeposit,
    collateralWithdraw,
    vestingReward,
    contractDeposit,
    contractWithdraw,
};

/// Returns "TxType." followed by the kind's name ("TxType.send").
[[nodiscard]] QString txTypeName(TxType type);

/// One row of a wallet's history, read tolerantly from a search result (readTxSearchReply):
/// every field has a default, so one odd transaction never spoils the list.
class TxHistoryItem {
public:
    [[nodiscard]] const QString& txhash() const noexcept { return m_txhash; }
    [[nodiscard]] const QString& from() const noexcept { return m_from; }
    [[nodiscard]] const QString& to() const noexcept { return m_to; }
    [[nodiscard]] const Amount& amount() const noexcept { return m_amount; }
    [[nodiscard]] const QString& denom() const noexcept { return m_denom; }
    [[nodiscard]] const QDateTime& timestamp() const noexcept { return m_timestamp; }
    [[nodiscard]] std::int64_t height() const noexcept { return m_height; }
    [[nodiscard]] bool success() const noexcept { return m_success; }
    [[nodiscard]] const QString& memo() const noexcept { return m_memo; }
    [[nodiscard]] TxType type() const noexcept { return m_type; }
    [[nodiscard]] std::optional<std::int64_t> epochIndex() const noexcept { return m_epochIndex; }

    /// True for a vesting reward, and otherwise when the record's target is `address`.
    [[nodiscard]] bool isReceive(const QString& address) const;

    /// Returns a copy of this record of kind `type`.
    [[nodiscard]] TxHistoryItem withType(TxType type) const;

private:
    friend class TxHistoryReader;

    QString m_txhash;
    QString m_from;
    QString m_to;
    Amount m_amount;
    QString m_denom = QStringLiteral("ntesku");
    QDateTime m_timestamp;
    std::int64_t m_height = 0;
    bool m_success = true;
    QString m_memo;
    TxType m_type = TxType::send;
    std::optional<std::int64_t> m_epochIndex;
};

} // namespace tesku
