#pragma once

#include "chain/broadcast_service.h"
#include "state/operation_states.h"
#include "state/signed_operation.h"
#include "state/signing_activity.h"
#include "storage/secure_storage_service.h"

#include <QObject>

#include <memory>

namespace tesku {

/// The operational permissions `granter` gives `grantee`, signed by the wallet `walletId`.
struct GrantRequest {
    QString walletId;
    QString granter;
    QString grantee;
};

/// Grants an operational key the ML-operations permissions of the active wallet's account
/// and keeps the outcome.
class GrantNotifier : public QObject {
    Q_OBJECT

public:
    /// `broadcast` must outlive the notifier's operations; `activity` must outlive the notifier.
    GrantNotifier(
        BroadcastService& broadcast, std::shared_ptr<SecureStorageService> storage, SigningActivity& activity);

    [[nodiscard]] const GrantState& state() const noexcept { return m_state; }

    /// Never fails: the outcome is returned and left in the state, the granter busy meanwhile.
    QCoro::Task<OperationOutcome> grantPermissions(GrantRequest request);

Q_SIGNALS:
    /// @brief A new state was published.
    void stateChanged();

private:
    void setState(GrantState state);

    BroadcastService& m_broadcast;
    std::shared_ptr<SecureStorageService> m_storage;
    SigningActivity& m_activity;
    GrantState m_state;
};

} // namespace tesku
