/*
 * Holds the outcome handed over from the confirmation and lets the screen copy the hash, leave, or
 * look an unconfirmed transfer up once more through the active node. A found result is settled in
 * the tracker and rewrites the outcome, announced through changed. A lookup with no answer emits
 * stillUnconfirmed.
 */
#include "ui/controllers/send_result_controller.h"

#include "async/detached.h"
#include "chain/node_manager.h"
#include "state/tx_tracker.h"
#include "ui/router.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

namespace tesku {

SendResultController::SendResultController(
    Outcome outcome, NodeManager& nodes, TxTracker& tracker, Router& router, QObject* parent)
    : QObject(parent)
    , m_outcome(std::move(outcome))
    , m_nodes(nodes)
    , m_tracker(tracker)
    , m_router(router)
{
}

void SendResultController::copyHash() const
{
    QGuiApplication::clipboard()->setText(m_outcome.txhash);
}

void SendResultController::done()
{
    m_router.go(QStringLiteral("/home"));
}

void SendResultController::retry()
{
    m_router.go(QStringLiteral("/send"));
}

void SendResultController::checkAgain()
{
    // Only an unconfirmed outcome is looked up, and a tap during a lookup is ignored; a thrown
    // failure is reported like a miss.
    if (m_outcome.unconfirmed && !m_checking) {
        startDetached(this, lookUp(), [this](const std::exception&) {
            setChecking(false);
            Q_EMIT stillUnconfirmed();
        });
    }
}

QCoro::Task<> SendResultController::lookUp()
{
    const QPointer<SendResultController> alive(this);
    setChecking(true);
    std::optional<BroadcastResult> found;
    // With no node client the lookup is skipped and found stays empty, which ends as
    // stillUnconfirmed.
    if (const std::shared_ptr<NodeClient> client = m_nodes.client()) {
        QCoro::Task<std::optional<BroadcastResult>> looking = client->getTxByHash(m_outcome.txhash);
        found = co_await std::move(looking);
    }
    if (!alive) {
        co_return;
    }
    if (found) {
        m_tracker.settle(m_outcome.txhash, *found);
        m_outcome.unconfirmed = false;
        // Success needs status included; any other found status becomes a failure carrying the
        // node's raw log.
        m_outcome.success = found->status == TxStatus::included;
        m_outcome.error = found->rawLog;
    }
    setChecking(false);
    if (!found) {
        Q_EMIT stillUnconfirmed();
    }
}

void SendResultController::setChecking(bool checking)
{
    m_checking = checking;
    Q_EMIT changed();
}

} // namespace tesku
