#pragma once

#include "chain/node_manager.h"
#include "state/async_notifier.h"

#include <vector>

namespace tesku {

/// The governance proposals in voting, passed or rejected, newest id first. Fetched when first
/// asked for and again on refresh.
class ProposalsNotifier final : public AsyncNotifier<std::vector<ProposalItem>> {
public:
    /// The chain's numbers of the proposal statuses listed, in the order they are merged.
    static constexpr int votingPeriodStatus = 2;
    static constexpr int passedStatus = 3;
    static constexpr int rejectedStatus = 4;

    /// Starts the first refresh. `nodes` must outlive the notifier's refreshes.
    explicit ProposalsNotifier(NodeManager& nodes);

    QCoro::Task<> refresh();

private:
    NodeManager& m_nodes;
};

/// One list of the three statuses' answers: the first record of each id, ordered by the id
/// read as a decimal integer (0 when it is none), highest first.
[[nodiscard]] std::vector<ProposalItem> mergeProposals(
    std::vector<ProposalItem> votingPeriod, std::vector<ProposalItem> passed, std::vector<ProposalItem> rejected);

} // namespace tesku
