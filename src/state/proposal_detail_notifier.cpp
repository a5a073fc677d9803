/*
 * Fetches one proposal and, while it is in its voting period, its live tally, and publishes the
 * result as an AsyncValue. A counter lets only the most recently started refresh publish, and a
 * guarded pointer skips publishing once the notifier is gone.
 */
#include "state/proposal_detail_notifier.h"

#include <QPointer>

namespace tesku {

namespace {

// Yields nullopt when getProposal answers nothing. A failure of getProposal propagates to refresh,
// while a failed tally only leaves liveTally empty.
QCoro::Task<std::optional<ProposalDetail>> fetchProposalDetail(std::shared_ptr<NodeClient> client, QString id)
{
    QCoro::Task<std::optional<ProposalItem>> fetchingProposal = client->getProposal(id);
    std::optional<ProposalItem> proposal = co_await std::move(fetchingProposal);
    if (!proposal) {
        co_return std::nullopt;
    }
    ProposalDetail detail { .proposal = std::move(*proposal), .liveTally = std::nullopt };
    if (detail.proposal.isVotingPeriod()) {
        try {
            QCoro::Task<TallyResult> fetchingTally = client->getTally(std::move(id));
            detail.liveTally = co_await std::move(fetchingTally);
        } catch (const std::exception&) {
            // The proposal itself came and shows; only its counts stay unknown.
        }
    }
    co_return detail;
}

} // namespace

ProposalDetailNotifier::ProposalDetailNotifier(NodeManager& nodes, QString id)
    : m_nodes(nodes)
    , m_id(std::move(id))
{
}

QCoro::Task<> ProposalDetailNotifier::refresh()
{
    using Detail = std::optional<ProposalDetail>;
    // Taken before the first suspension because `this` may be destroyed during the await; the
    // QPointer then turns null instead of dangling.
    const QPointer<AsyncNotifierBase> alive(this);
    // Numbers this refresh. With refreshes 1 and 2 in flight, the late answer of 1 finds
    // m_lastRefresh at 2 and is dropped.
    const std::uint64_t refresh = ++m_lastRefresh;
    std::shared_ptr<NodeClient> client = m_nodes.client();
    if (!client) {
        setState(AsyncValue<Detail>::data(std::nullopt));
        co_return;
    }
    if (!state().hasData()) {
        setState(AsyncValue<Detail>::loading());
    }
    std::optional<AsyncValue<Detail>> outcome;
    try {
        QCoro::Task<Detail> fetching = fetchProposalDetail(std::move(client), m_id);
        Detail detail = co_await std::move(fetching);
        outcome.emplace(AsyncValue<Detail>::data(std::move(detail)));
    } catch (const std::exception& failure) {
        outcome.emplace(AsyncValue<Detail>::error(failureText(failure)));
    }
    // A refresh started meanwhile asked the node later: its answer is the one to show.
    if (alive && refresh == m_lastRefresh) {
        setState(std::move(*outcome));
    }
}

} // namespace tesku
