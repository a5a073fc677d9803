/*
 * Derives the result screen's title from the TxOutcome it owns, and sends each of the two buttons
 * through the router according to its Exit. headingChanged is relayed from every outcome change,
 * because heading reads the outcome.
 */
#include "ui/signing/tx_result_controller.h"

#include "ui/nav/router.h"

namespace tesku {

TxResultController::TxResultController(TxOutcome::Verdict verdict, Headings headings, Exit done, Exit retry,
    NodeManager& nodes, TxTracker& tracker, Router& router, QObject* parent)
    : QObject(parent)
    , m_outcome(std::move(verdict), nodes, tracker)
    , m_headings(std::move(headings))
    , m_done(std::move(done))
    , m_retry(std::move(retry))
    , m_router(router)
{
    connect(&m_outcome, &TxOutcome::changed, this, &TxResultController::headingChanged);
}

QString TxResultController::heading() const
{
    if (m_outcome.success()) {
        return m_headings.success;
    }
    // Anything that is neither successful nor unconfirmed gets the caller's failure title.
    return m_outcome.unconfirmed() ? QStringLiteral("Submitted — not confirmed yet") : m_headings.failure;
}

void TxResultController::done()
{
    leave(m_done);
}

void TxResultController::retry()
{
    leave(m_retry);
}

void TxResultController::leave(const Exit& exit)
{
    if (exit.way == Exit::Way::startOver) {
        m_router.go(exit.path);
    } else {
        m_router.popTo(exit.path);
    }
}

} // namespace tesku
