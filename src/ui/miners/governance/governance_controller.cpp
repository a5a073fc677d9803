/*
 * Splits the proposals notifier's list into three list models: all, those in their voting period,
 * and the rest. The models are rebuilt on every state change of the notifier and timed with the
 * injected clock. A user refresh is guarded by m_refreshing so that overlapping requests are
 * dropped. The flag is cleared either when the refresh coroutine ends, if the controller still
 * exists, or by the failure handler given to startDetached.
 */
#include "ui/miners/governance/governance_controller.h"

#include "async/detached.h"
#include "state/proposals_notifier.h"
#include "ui/miners/governance/governance_routes.h"
#include "ui/nav/router.h"

#include <QPointer>

namespace tesku {

GovernanceController::GovernanceController(
    ProposalsNotifier& proposals, Router& router, std::function<QDateTime()> clock, QObject* parent)
    : QObject(parent)
    , m_proposals(proposals)
    , m_router(router)
    , m_clock(std::move(clock))
{
    // loading and error are read straight from the notifier, so the single listChanged after a
    // rebuild covers them as well as the tabs.
    connect(&m_proposals, &AsyncNotifierBase::stateChanged, this, [this] {
        rebuildTabs();
        Q_EMIT listChanged();
    });
    // Fills the tabs from whatever state the notifier holds now, since no stateChanged may follow
    // for it.
    rebuildTabs();
}

bool GovernanceController::loading() const
{
    return m_proposals.state().isLoading();
}

QString GovernanceController::error() const
{
    return m_proposals.state().errorText();
}

void GovernanceController::refresh()
{
    // A refresh asked for while another runs is dropped rather than queued.
    if (m_refreshing) {
        return;
    }
    setRefreshing(true);
    // The list publishes its own failure; the refresh only has to end.
    startDetached(this, refreshList(), [this](const std::exception&) { setRefreshing(false); });
}

QCoro::Task<> GovernanceController::refreshList()
{
    // The controller may be destroyed while the refresh is awaited; the guard keeps setRefreshing
    // from touching it afterwards.
    const QPointer<GovernanceController> alive(this);
    QCoro::Task<> refreshing = m_proposals.refresh();
    co_await std::move(refreshing);
    if (alive) {
        setRefreshing(false);
    }
}

void GovernanceController::open(const QString& id)
{
    m_router.show(governance::proposalPath(id));
}

void GovernanceController::back()
{
    m_router.back();
}

void GovernanceController::rebuildTabs()
{
    std::vector<const ProposalItem*> all;
    std::vector<const ProposalItem*> active;
    std::vector<const ProposalItem*> closed;
    // Without data, while loading or after a failure, all three tabs are emptied. Each proposal
    // lands in all and in exactly one of active or closed.
    if (m_proposals.state().hasData()) {
        for (const ProposalItem& proposal : m_proposals.state().value()) {
            all.push_back(&proposal);
            (proposal.isVotingPeriod() ? active : closed).push_back(&proposal);
        }
    }
    // The clock is read once so all three tabs show times for the same moment.
    const QDateTime now = m_clock();
    m_all.reset(all, now);
    m_active.reset(active, now);
    m_closed.reset(closed, now);
}

void GovernanceController::setRefreshing(bool refreshing)
{
    m_refreshing = refreshing;
    Q_EMIT refreshingChanged();
}

} // namespace tesku
