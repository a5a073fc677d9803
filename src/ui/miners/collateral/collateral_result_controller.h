#pragma once

#include "ui/tx_outcome.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tesku {

class NodeManager;
class Router;
class TxTracker;

/// How the chain decided a deposit or a withdrawal of collateral, and the ways back: to the
/// overview, or after a failure to the amount as it was entered.
class CollateralResultController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes each screen's controller")
    Q_PROPERTY(tesku::TxOutcome* outcome READ outcome CONSTANT)
    /// @brief True for a deposit, false for a withdrawal.
    Q_PROPERTY(bool isDeposit READ isDeposit CONSTANT)

public:
    /// `nodes`, `tracker` and `router` must outlive the controller.
    CollateralResultController(TxOutcome::Verdict verdict, bool isDeposit, NodeManager& nodes, TxTracker& tracker,
        Router& router, QObject* parent = nullptr);

    [[nodiscard]] TxOutcome* outcome() noexcept { return &m_outcome; }
    [[nodiscard]] bool isDeposit() const noexcept { return m_isDeposit; }

    /// Back to the overview.
    Q_INVOKABLE void done();
    /// Back to the amount entry, its text and unit as they were.
    Q_INVOKABLE void retry();

private:
    TxOutcome m_outcome;
    bool m_isDeposit;
    Router& m_router;
};

} // namespace tesku
