#pragma once

#include "chain/broadcast_service.h"
#include "chain/node_manager.h"
#include "state/operation_states.h"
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
/// withdrawals that change them. Not tied to a wallet: it holds what the last load fetched.
class CollateralNotifier : public QObject {
    Q_OBJECT

public:
    /// `broadcast` and `nodes` must outlive the notifier's operations.
    CollateralNotifier(BroadcastService& broadcast, std::shared_ptr<SecureStorageService> storage, NodeManager& nodes);

    [[nodiscard]] const CollateralState& state() const noexcept { return m_state; }

    /// The collateral, then the unbonding entries; a failure keeps the previous values.
    QCoro::Task<> load(QString address);
    /// A deposit the chain accepts is followed by a load; a refused one is not.
    QCoro::Task<> deposit(CollateralRequest request);
    /// A withdrawal the chain accepts is followed by a load; a refused one is not.
    QCoro::Task<> withdraw(CollateralRequest request);

Q_SIGNALS:
    /// @brief A new state was published.
    void stateChanged();

private:
    using Operation = QCoro::Task<BroadcastResult> (BroadcastService::*)(CollateralChange, SecretString);

    QCoro::Task<> transact(Operation operation, CollateralRequest request);
    void setState(CollateralState state);

    BroadcastService& m_broadcast;
    std::shared_ptr<SecureStorageService> m_storage;
    NodeManager& m_nodes;
    CollateralState m_state;
};

} // namespace tesku
