/*
 * Shows a grant's verdict through a TxOutcome and offers two exits. Each exit pops a fixed number
 * of pages, then makes sure a given path is on top.
 */
#include "ui/controllers/grant_result_controller.h"

#include "ui/router.h"

namespace tesku {

GrantResultController::GrantResultController(
    TxOutcome::Verdict verdict, NodeManager& nodes, TxTracker& tracker, Router& router, QObject* parent)
    : QObject(parent)
    , m_outcome(std::move(verdict), nodes, tracker)
    , m_router(router)
{
}

void GrantResultController::done()
{
    closeBackTo(/*screens=*/3, QStringLiteral("/miners"));
}

void GrantResultController::retry()
{
    closeBackTo(/*screens=*/2, QStringLiteral("/miners/grant"));
}

void GrantResultController::closeBackTo(int screens, const QString& path)
{
    // Stops early once the router cannot pop, so a short stack never pops past its root. done pops
    // three pages (outcome, confirmation, key entry) to reach /miners.
    for (int closed = 0; closed < screens && m_router.canPop(); ++closed) {
        m_router.pop();
    }
    // When the pops did not land on `path`, go opens it directly.
    if (m_router.currentPath() != path) {
        m_router.go(path);
    }
}

} // namespace tesku
