#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

namespace tesku {

class NodeManager;
class Router;
class TxTracker;

/// The outcome of a transfer as the chain decided it: its hash to copy, the chain's or the
/// wallet's words for a failure, or, while no block has told its fate, its hash and a way to
/// look it up again, and never a way to send it a second time.
class SendResultController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes each screen's controller")
    /// @brief True when the chain included the transfer.
    Q_PROPERTY(bool success READ success NOTIFY changed)
    /// @brief True while the transfer was sent and no block has told its fate.
    Q_PROPERTY(bool unconfirmed READ unconfirmed NOTIFY changed)
    /// @brief True while the transfer is looked up again.
    Q_PROPERTY(bool checking READ checking NOTIFY changed)
    /// @brief The transfer's hash; empty when there is none.
    Q_PROPERTY(QString txhash READ txhash CONSTANT)
    /// @brief Why the transfer failed; empty when it did not or nobody said.
    Q_PROPERTY(QString error READ error NOTIFY changed)

public:
    /// What the confirmation handed over.
    struct Outcome {
        bool success = false;
        bool unconfirmed = false;
        QString txhash;
        QString error;
    };

    /// `nodes` looks the transfer up again, `tracker` learns what was found; both must outlive
    /// the controller.
    SendResultController(
        Outcome outcome, NodeManager& nodes, TxTracker& tracker, Router& router, QObject* parent = nullptr);

    [[nodiscard]] bool success() const noexcept { return m_outcome.success; }
    [[nodiscard]] bool unconfirmed() const noexcept { return m_outcome.unconfirmed; }
    [[nodiscard]] bool checking() const noexcept { return m_checking; }
    [[nodiscard]] const QString& txhash() const noexcept { return m_outcome.txhash; }
    [[nodiscard]] const QString& error() const noexcept { return m_outcome.error; }

    /// Puts the hash on the clipboard; unlike an address it stays there.
    Q_INVOKABLE void copyHash() const;
    /// Leaves the flow for the home screen.
    Q_INVOKABLE void done();
    /// Starts over on an empty send form.
    Q_INVOKABLE void retry();
    /// Asks the active node whether the unconfirmed transfer is in a block now.
    Q_INVOKABLE void checkAgain();

Q_SIGNALS:
    void changed();
    /// @brief A lookup found no block with the transfer yet.
    void stillUnconfirmed();

private:
    [[nodiscard]] QCoro::Task<> lookUp();
    void setChecking(bool checking);

    Outcome m_outcome;
    NodeManager& m_nodes;
    TxTracker& m_tracker;
    Router& m_router;
    bool m_checking = false;
};

} // namespace tesku
