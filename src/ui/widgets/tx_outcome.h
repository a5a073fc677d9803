#pragma once

#include "ui/nav/route_table.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <vector>

namespace tesku {

class NodeManager;
class TxTracker;
struct OperationOutcome;

/// How the chain decided one signed transaction, as its outcome view shows it: included, failed
/// with the chain's or the wallet's words, or sent with no block telling its fate yet, in which
/// case it can be looked up again. Shared by every screen that ends a signed operation.
class TxOutcome : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each result screen owns its outcome")
    /// @brief True when the chain included the transaction.
    Q_PROPERTY(bool success READ success NOTIFY changed)
    /// @brief True while the transaction was sent and no block has told its fate.
    Q_PROPERTY(bool unconfirmed READ unconfirmed NOTIFY changed)
    /// @brief True while the transaction is looked up again.
    Q_PROPERTY(bool checking READ checking NOTIFY changed)
    /// @brief The transaction's hash; empty when none was made.
    Q_PROPERTY(QString txhash READ txhash NOTIFY changed)
    /// @brief Why the transaction failed; empty when it did not or nobody said.
    Q_PROPERTY(QString error READ error NOTIFY changed)

public:
    struct Verdict {
        bool success = false;
        bool unconfirmed = false;
        QString txhash;
        QString error;
    };

    /// The verdict on a signed operation: its record's status when it reached the chain, its
    /// failure otherwise.
    [[nodiscard]] static Verdict verdictOf(const OperationOutcome& outcome);
    /// The verdict as a result screen's route receives it.
    [[nodiscard]] static QVariantMap routeExtra(const Verdict& verdict);
    /// The extra's fields of a result screen's route: what routeExtra() hands over.
    [[nodiscard]] static std::vector<ExtraField> routeFields();
    /// The verdict a result screen was opened with.
    [[nodiscard]] static Verdict openedWith(const ScreenContext& screen);

    /// `nodes` looks the transaction up again and `tracker` learns what was found; both must
    /// outlive the outcome.
    TxOutcome(Verdict verdict, NodeManager& nodes, TxTracker& tracker, QObject* parent = nullptr);

    [[nodiscard]] bool success() const noexcept { return m_verdict.success; }
    [[nodiscard]] bool unconfirmed() const noexcept { return m_verdict.unconfirmed; }
    [[nodiscard]] bool checking() const noexcept { return m_checking; }
    [[nodiscard]] const QString& txhash() const noexcept { return m_verdict.txhash; }
    [[nodiscard]] const QString& error() const noexcept { return m_verdict.error; }

    void setVerdict(Verdict verdict);

    /// Puts the hash on the clipboard; unlike an address it stays there.
    Q_INVOKABLE void copyHash() const;
    /// Asks the active node whether the unconfirmed transaction is in a block now.
    Q_INVOKABLE void checkAgain();

Q_SIGNALS:
    void changed();
    /// @brief A lookup found no block with the transaction yet.
    void stillUnconfirmed();

private:
    [[nodiscard]] QCoro::Task<> lookUp();
    void setChecking(bool checking);

    Verdict m_verdict;
    NodeManager& m_nodes;
    TxTracker& m_tracker;
    bool m_checking = false;
};

} // namespace tesku
