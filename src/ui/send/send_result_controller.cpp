/*
 * Sends the result screen's two exits to the router: done goes to the home path and retry to the
 * send path. Neither touches the outcome.
 */
#include "ui/controllers/send_result_controller.h"

#include "ui/router.h"

namespace tesku {

SendResultController::SendResultController(
    TxOutcome::Verdict verdict, NodeManager& nodes, TxTracker& tracker, Router& router, QObject* parent)
    : QObject(parent)
    , m_outcome(std::move(verdict), nodes, tracker)
    , m_router(router)
{
}

void SendResultController::done()
{
    m_router.go(QStringLiteral("/home"));
}

void SendResultController::retry()
{
    m_router.go(QStringLiteral("/send"));
}

} // namespace tesku
