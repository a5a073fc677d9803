#pragma once

#include "chain/node_manager.h"
#include "state/async_notifier.h"

#include <cstdint>
#include <optional>

namespace tesku {

/// A proposal with the counts its votes have reached so far.
struct ProposalDetail {
    ProposalItem proposal;
    /// Only for a proposal in its voting period, and nothing when the node could not tell them;
    /// its finalTallyResult is no stand-in, as a chain leaves that at zeros until voting ends.
    std::optional<TallyResult> liveTally;
};

/// One proposal as the node last told it; absent when the node knows no such proposal. Fetched
/// on every refresh, never kept from a failure: a failed fetch is the error state and the next
/// refresh asks again.
class ProposalDetailNotifier final : public AsyncNotifier<std::optional<ProposalDetail>> {
public:
    /// Fetches nothing until refreshed. `nodes` must outlive the notifier's refreshes.
    ProposalDetailNotifier(NodeManager& nodes, QString id);

    [[nodiscard]] const QString& id() const noexcept { return m_id; }

    /// Absent without a node. Data already shown stays while the node is asked; otherwise
    /// loading. Of overlapping refreshes, the last started publishes. Never fails.
    QCoro::Task<> refresh();

private:
    NodeManager& m_nodes;
    QString m_id;
    std::uint64_t m_lastRefresh = 0;
};

} // namespace tesku
