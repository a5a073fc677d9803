#pragma once

#include "ui/tx_outcome.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tesku {

class NodeManager;
class Router;
class TxTracker;

/// The outcome of a grant as the chain decided it, and the ways on from there: back to the
/// hub, or after a failure back to the key entry with the key still typed.
class GrantResultController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes each screen's controller")
    Q_PROPERTY(tesku::TxOutcome* outcome READ outcome CONSTANT)

public:
    /// `nodes`, `tracker` and `router` must outlive the controller.
    GrantResultController(
        TxOutcome::Verdict verdict, NodeManager& nodes, TxTracker& tracker, Router& router, QObject* parent = nullptr);

    [[nodiscard]] TxOutcome* outcome() noexcept { return &m_outcome; }

    /// Closes the outcome, the confirmation and the key entry: back to the hub.
    Q_INVOKABLE void done();
    /// Closes the outcome and the confirmation: back to the key entry as it was left.
    Q_INVOKABLE void retry();

private:
    /// Closes up to `screens` pages; when `path` is not on top then (the flow was entered
    /// another way), goes there instead.
    void closeBackTo(int screens, const QString& path);

    TxOutcome m_outcome;
    Router& m_router;
};

} // namespace tesku
