/*
 * Signs and broadcasts an ML-operations permission grant with a wallet's mnemonic, and keeps the
 * outcome in a GrantState that is announced through stateChanged.
 */
#include "state/grant_notifier.h"

#include <QPointer>

namespace tesku {

GrantNotifier::GrantNotifier(
    BroadcastService& broadcast, std::shared_ptr<SecureStorageService> storage, SigningActivity& activity)
    : m_broadcast(broadcast)
    , m_storage(std::move(storage))
    , m_activity(activity)
{
}

QCoro::Task<OperationOutcome> GrantNotifier::grantPermissions(GrantRequest request)
{
    const QPointer<GrantNotifier> alive(this);
    // The const guard lives for the whole coroutine, so the granter stays busy until the outcome
    // is returned.
    const SigningActivity::Guard signing = m_activity.begin(request.granter);
    // A fresh empty state clears the previous error and result before the new grant runs.
    setState(GrantState {});
    BroadcastService& service = m_broadcast;
    // granter is moved only after begin has used it; request.granter is not read again.
    const PermissionGrant grant { .granter = std::move(request.granter), .grantee = std::move(request.grantee) };
    auto broadcast = [&service, grant](
                         SecretString mnemonic) { return service.grantMlOpsPermissions(grant, std::move(mnemonic)); };
    QCoro::Task<OperationOutcome> running
        = runSignedOperation(m_storage, std::move(request.walletId), std::move(broadcast));
    OperationOutcome outcome = co_await std::move(running);
    // When the notifier was destroyed during the broadcast, its state is left alone, but the
    // caller still gets the outcome.
    if (alive) {
        setState(m_state.copyWith({ .error = outcome.error, .lastTxResult = outcome.result }));
    }
    co_return outcome;
}

void GrantNotifier::setState(GrantState state)
{
    m_state = std::move(state);
    Q_EMIT stateChanged();
}

} // namespace tesku
