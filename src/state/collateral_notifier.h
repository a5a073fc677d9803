#pragma once

#include "chain/broadcast_service.h"
#include "chain/node_manager.h"
#include "state/operation_states.h"
#include "state/signed_operation.h"
#include "state/signing_activity.h"
#include "storage/secure_storage_service.h"

#include <QObject>

#include <memory>

namespace tesku {

/// A deposit or a withdrawal of `amountNtesku` base units (a decimal text) of the collateral of
/// `address`, signed by the wallet `walletId`.
struct CollateralRequest {
    QString walletId;
    QString address;
    QString amountNtesku;
};

/// An account's collateral and its unbonding entries as last loaded, and the deposits and
/// withdrawals that change them. Holds one account's figures at a time: the last one loaded.
class CollateralNotifier : public QObject {
    Q_OBJECT

public:
    /// `broadcast` and `nodes` must outlive the notifier's operations; `activity` must outlive
    /// the notifier.
    CollateralNotifier(BroadcastService& broadcast, std::shared_ptr<SecureStorageService> storage, NodeManager& nodes,
        SigningActivity& activity);

    [[nodiscard]] const CollateralState& state() const noexcept { return m_state; }

    /// The collateral, then the unbonding entries. For the account already held, a failure
    /// keeps the previous figures; another account's start from none.
    QCoro::Task<> load(QString address);
    /// A deposit the chain accepts is followed by a load; a refused one is not. Never fails: the
    /// outcome is the signed operation's (the account busy until it is known); a failed load
    /// after it shows in the state only.
    QCoro::Task<OperationOutcome> deposit(CollateralRequest request);
    /// A withdrawal, as a deposit.
    QCoro::Task<OperationOutcome> withdraw(CollateralRequest request);

Q_SIGNALS:
    /// @brief A new state was published.
    void stateChanged();

private:
    using Operation = QCoro::Task<BroadcastResult> (BroadcastService::*)(CollateralChange, SecretString);

    QCoro::Task<OperationOutcome> transact(Operation operation, CollateralRequest request);
    void setState(CollateralState state);

    BroadcastService& m_broadcast;
    std::shared_ptr<SecureStorageService> m_storage;
    NodeManager& m_nodes;
    SigningActivity& m_activity;
    CollateralState m_state;
};

} // namespace tesku
