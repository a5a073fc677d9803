#pragma once

#include "ui/tx_outcome.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tesku {

class NodeManager;
class Router;
class TxTracker;

/// The outcome of a transfer as the chain decided it, and the ways on from there: home, or a
/// new form after a failure; never a second send of a transfer whose fate is still open.
class SendResultController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes each screen's controller")
    Q_PROPERTY(tesku::TxOutcome* outcome READ outcome CONSTANT)

public:
    /// `nodes`, `tracker` and `router` must outlive the controller.
    SendResultController(
        TxOutcome::Verdict verdict, NodeManager& nodes, TxTracker& tracker, Router& router, QObject* parent = nullptr);

    [[nodiscard]] TxOutcome* outcome() noexcept { return &m_outcome; }

    /// Leaves the flow for the home screen.
    Q_INVOKABLE void done();
    /// Starts over on an empty send form.
    Q_INVOKABLE void retry();

private:
    TxOutcome m_outcome;
    Router& m_router;
};

} // namespace tesku
