#pragma once

#include "chain/node_manager.h"
#include "model/tx_history_item.h"
#include "state/async_notifier.h"

#include <vector>

namespace tesku {

/// A wallet's history as the searches of one refresh found it.
struct TxHistory {
    std::vector<TxHistoryItem> items;
    /// False when some searches failed: the transactions they would have found are missing.
    bool complete = true;
};

/// One wallet's transaction history, gathered from the active node's searches when first
/// asked for and again on refresh; never stored. When every search fails the history is an
/// error, never an empty list; when only some fail it keeps what the others found and says
/// that it is incomplete.
class TxHistoryNotifier final : public AsyncNotifier<TxHistory> {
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
