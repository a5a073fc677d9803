#pragma once

#include "model/balance_model.h"
#include "model/node_model.h"
#include "model/node_replies.h"
#include "model/tx_history_item.h"
#include "model/wallet_model.h"

#include <QVariant>

#include <optional>
#include <vector>

namespace tesku {

// The records in the types QML reads: maps named by the records' fields. Amounts travel as
// decimal texts of base units (QML's numbers would round them); absent values are null.

[[nodiscard]] QVariant toQmlValue(const WalletModel& wallet);
[[nodiscard]] QVariant toQmlValue(const NodeModel& node);
[[nodiscard]] QVariant toQmlValue(const BalanceModel& balance);
[[nodiscard]] QVariant toQmlValue(const TxHistoryItem& item);
[[nodiscard]] QVariant toQmlValue(const ProposalItem& proposal);
[[nodiscard]] QVariant toQmlValue(const UnbondingEntry& entry);
[[nodiscard]] QVariant toQmlValue(const BroadcastResult& result);
[[nodiscard]] QVariant toQmlValue(bool flag);
[[nodiscard]] QVariant toQmlValue(const QString& text);

template <typename T> [[nodiscard]] QVariant toQmlValue(const std::optional<T>& value)
{
    return value ? toQmlValue(*value) : QVariant::fromValue(nullptr);
}

template <typename T> [[nodiscard]] QVariant toQmlValue(const std::vector<T>& values)
{
    QVariantList list;
    list.reserve(static_cast<qsizetype>(values.size()));
    for (const T& value : values) {
        list.append(toQmlValue(value));
    }
    return list;
}

} // namespace tesku
