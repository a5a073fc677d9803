#include "state/proposals_notifier.h"

#include <algorithm>
#include <set>

namespace tesku {

namespace {

qlonglong numericId(const ProposalItem& proposal)
{
    bool isNumber = false;
    const qlonglong id = proposal.id.toLongLong(&isNumber);
    return isNumber ? id : 0;
}

} // namespace

std::vector<ProposalItem> mergeProposals(
    std::vector<ProposalItem> votingPeriod, std::vector<ProposalItem> passed, std::vector<ProposalItem> rejected)
{
    std::vector<ProposalItem> merged;
    std::set<QString> seen;
    for (std::vector<ProposalItem>* list : { &votingPeriod, &passed, &rejected }) {
        for (ProposalItem& proposal : *list) {
            if (seen.insert(proposal.id).second) {
                merged.push_back(std::move(proposal));
            }
        }
    }
    std::stable_sort(merged.begin(), merged.end(),
        [](const ProposalItem& left, const ProposalItem& right) { return numericId(left) > numericId(right); });
    return merged;
}

ProposalsNotifier::ProposalsNotifier(NodeManager& nodes)
    : m_nodes(nodes)
{
    startDetached(refresh());
}

QCoro::Task<> ProposalsNotifier::refresh()
{
    using Proposals = std::vector<ProposalItem>;
    std::shared_ptr<NodeClient> client = m_nodes.client();
    if (!client) {
        setState(AsyncValue<Proposals>::data({}));
        co_return;
    }
    setState(AsyncValue<Proposals>::loading());
    const QPointer<ProposalsNotifier> alive(this);
    std::optional<AsyncValue<Proposals>> next;
    try {
        auto votingPeriod = client->getProposals(votingPeriodStatus);
        auto passed = client->getProposals(passedStatus);
        auto rejected = client->getProposals(rejectedStatus);
        Proposals votingPeriodList = co_await std::move(votingPeriod);
        Proposals passedList = co_await std::move(passed);
        Proposals rejectedList = co_await std::move(rejected);
        Proposals merged = mergeProposals(std::move(votingPeriodList), std::move(passedList), std::move(rejectedList));
        next.emplace(AsyncValue<Proposals>::data(std::move(merged)));
    } catch (const std::exception& failure) {
        next.emplace(AsyncValue<Proposals>::error(failureText(failure)));
    }
    if (alive) {
        setState(std::move(*next));
    }
}

} // namespace tesku
