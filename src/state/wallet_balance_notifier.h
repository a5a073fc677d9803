#pragma once

#include "chain/node_manager.h"
#include "model/balance_model.h"
#include "state/async_notifier.h"

#include <QString>

namespace tesku {

/// One wallet card's balance: fetched when first asked for (zero when the node fails), again
/// whenever a screen asks, and replaced by the same address's balance whenever a node answers
/// it for anyone else. A later refresh keeps the balance in view until the new one arrives,
/// and keeps it when the node fails: a hiccup never reads as an empty wallet.
class WalletBalanceNotifier final : public AsyncNotifier<BalanceModel> {
public:
    /// Starts the first fetch. `nodes` must outlive the notifier's fetches.
    WalletBalanceNotifier(NodeManager& nodes, QString address);

    [[nodiscard]] const QString& address() const noexcept { return m_address; }

    QCoro::Task<> refresh();
    /// Shows `balance`, just fetched for this address elsewhere.
    void take(BalanceModel balance);

private:
    NodeManager& m_nodes;
    QString m_address;
};

} // namespace tesku
