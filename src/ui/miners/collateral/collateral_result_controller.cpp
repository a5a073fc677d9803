/*
 * Offers the two ways back from a collateral outcome: done returns to the collateral overview, and
 * retry returns to the amount screen for the same direction.
 */
#include "ui/controllers/collateral_result_controller.h"

#include "ui/router.h"

namespace tesku {

CollateralResultController::CollateralResultController(
    TxOutcome::Verdict verdict, bool isDeposit, NodeManager& nodes, TxTracker& tracker, Router& router, QObject* parent)
    : QObject(parent)
    , m_outcome(std::move(verdict), nodes, tracker)
    , m_isDeposit(isDeposit)
    , m_router(router)
{
}

void CollateralResultController::done()
{
    m_router.popTo(QStringLiteral("/miners/collateral"));
}

void CollateralResultController::retry()
{
    // Pops back to the existing amount screen rather than opening a new one, so its entry is kept.
    m_router.popTo(
        m_isDeposit ? QStringLiteral("/miners/collateral/deposit") : QStringLiteral("/miners/collateral/withdraw"));
}

} // namespace tesku
