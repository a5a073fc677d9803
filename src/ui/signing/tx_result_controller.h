#pragma once

#include "ui/widgets/tx_outcome.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tesku {

class NodeManager;
class Router;
class TxTracker;

/// The outcome of a signed operation as the chain decided it, and the two ways on from its
/// screen. The operations' result screens differ only in their words and in where "Done" and
/// "Retry" lead.
class TxResultController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes each screen's controller")
    Q_PROPERTY(tesku::TxOutcome* outcome READ outcome CONSTANT)
    /// @brief The screen's title for the outcome as it stands.
    Q_PROPERTY(QString heading READ heading NOTIFY headingChanged)

public:
    /// The titles of an included and of a failed operation, as "Transaction Sent!".
    struct Headings {
        QString success;
        QString failure;
    };

    /// Where a button of the screen leads.
    struct Exit {
        enum class Way {
            /// Back to the nearest page of the path still open, which keeps what was typed
            /// there; a fresh stack on it when none is.
            back,
            /// A fresh stack on the path: the flow starts over.
            startOver,
        };
        Way way;
        QString path;
    };

    /// `nodes`, `tracker` and `router` must outlive the controller.
    TxResultController(TxOutcome::Verdict verdict, Headings headings, Exit done, Exit retry, NodeManager& nodes,
        TxTracker& tracker, Router& router, QObject* parent = nullptr);

    [[nodiscard]] TxOutcome* outcome() noexcept { return &m_outcome; }
    [[nodiscard]] QString heading() const;

    /// Leaves the outcome the way the flow ends.
    Q_INVOKABLE void done();
    /// Leaves the outcome for another attempt; offered after a failure only.
    Q_INVOKABLE void retry();

Q_SIGNALS:
    void headingChanged();

private:
    void leave(const Exit& exit);

    TxOutcome m_outcome;
    Headings m_headings;
    Exit m_done;
    Exit m_retry;
    Router& m_router;
};

} // namespace tesku
