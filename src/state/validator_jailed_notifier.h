#pragma once

#include "chain/node_manager.h"
#include "state/async_notifier.h"

#include <cstdint>
#include <optional>

namespace tesku {

/// Whether the validator of one account is jailed: true or false, or absent when the node
/// answers that it knows no such validator. Asked of the node afresh by every refresh and
/// never kept beyond its owner: a jail ends with an unjail or with time, so an answer from
/// before may already be wrong. A failed question is the error state, never an absent flag.
class ValidatorJailedNotifier final : public AsyncNotifier<std::optional<bool>> {
public:
    /// Fetches nothing until refreshed. `nodes` must outlive the notifier's refreshes.
    ValidatorJailedNotifier(NodeManager& nodes, QString accountAddress);

    [[nodiscard]] const QString& accountAddress() const noexcept { return m_accountAddress; }

    /// Loading, then the node's answer; the flag known before is dropped at once. Without a
    /// node the error "Exception: No active node". Of overlapping refreshes, the last started
    /// publishes. Never fails.
    QCoro::Task<> refresh();

private:
    NodeManager& m_nodes;
    QString m_accountAddress;
    std::uint64_t m_lastRefresh = 0;
};

} // namespace tesku
