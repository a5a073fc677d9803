/*
 * Loads the governance proposals of three statuses from the current node client and merges them
 * into one list. The constructor starts the first refresh, and each refresh publishes loading and
 * then hands the fetch to publish.
 */
#include "state/proposals_notifier.h"

#include <algorithm>
#include <set>

namespace tesku {

namespace {

qlonglong numericId(const ProposalItem& proposal)
{
    // A non-numeric id counts as 0, so it sorts level with id "0" below every positive id.
    bool isNumber = false;
    const qlonglong id = proposal.id.toLongLong(&isNumber);
    return isNumber ? id : 0;
}

QCoro::Task<std::vector<ProposalItem>> fetchProposals(std::shared_ptr<NodeClient> client)
{
    // If any of the three requests throws, the exception leaves this coroutine and no partial list
    // is merged.
    auto votingPeriod = client->getProposals(ProposalsNotifier::votingPeriodStatus);
    auto passed = client->getProposals(ProposalsNotifier::passedStatus);
    auto rejected = client->getProposals(ProposalsNotifier::rejectedStatus);
    std::vector<ProposalItem> votingPeriodList = co_await std::move(votingPeriod);
    std::vector<ProposalItem> passedList = co_await std::move(passed);
    std::vector<ProposalItem> rejectedList = co_await std::move(rejected);
    co_return mergeProposals(std::move(votingPeriodList), std::move(passedList), std::move(rejectedList));
}

} // namespace

std::vector<ProposalItem> mergeProposals(
    std::vector<ProposalItem> votingPeriod, std::vector<ProposalItem> passed, std::vector<ProposalItem> rejected)
{
    std::vector<ProposalItem> merged;
    std::set<QString> seen;
    // The list order gives precedence: an id already seen from an earlier list is skipped. For
    // example, id "7" in both voting and passed keeps the voting-period record.
    for (std::vector<ProposalItem>* list : { &votingPeriod, &passed, &rejected }) {
        for (ProposalItem& proposal : *list) {
            if (seen.insert(proposal.id).second) {
                merged.push_back(std::move(proposal));
            }
        }
    }
    // stable_sort keeps the merge order among equal numeric ids, so two unparseable ids stay in
    // voting, passed, rejected order.
    std::stable_sort(merged.begin(), merged.end(),
        [](const ProposalItem& left, const ProposalItem& right) { return numericId(left) > numericId(right); });
    return merged;
}

ProposalsNotifier::ProposalsNotifier(NodeManager& nodes)
    : m_nodes(nodes)
{
    startRefresh(refresh());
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
    co_await publish(fetchProposals(std::move(client)));
}

} // namespace tesku
