#pragma once

#include "chain/node_manager.h"
#include "model/tx_history_item.h"
#include "state/async_notifier.h"

#include <vector>

namespace tesku {

/// One wallet's transaction history, gathered from the active node's searches when first
/// asked for and again on refresh; never stored. A search that fails only leaves out its
/// transactions.
class TxHistoryNotifier final : public AsyncNotifier<std::vector<TxHistoryItem>> {
public:
    /// Starts the first refresh. `nodes` must outlive the notifier's refreshes.
    TxHistoryNotifier(NodeManager& nodes, QString address);

    [[nodiscard]] const QString& address() const noexcept { return m_address; }

    QCoro::Task<> refresh();

private:
    NodeManager& m_nodes;
    QString m_address;
};

} // namespace tesku
