#include "state/grant_notifier.h"

#include "state/signed_operation.h"

#include <QPointer>

namespace tesku {

GrantNotifier::GrantNotifier(BroadcastService& broadcast, std::shared_ptr<SecureStorageService> storage)
    : m_broadcast(broadcast)
    , m_storage(std::move(storage))
{
}

QCoro::Task<> GrantNotifier::grantPermissions(QString granter, QString grantee, QString walletId)
{
    const QPointer<GrantNotifier> alive(this);
    setState(GrantState {});
    BroadcastService& service = m_broadcast;
    auto broadcast = [&service, granter = std::move(granter), grantee = std::move(grantee)](QString mnemonic) {
        return service.grantMlOpsPermissions(granter, grantee, std::move(mnemonic));
    };
    const OperationOutcome outcome = co_await runSignedOperation(m_storage, std::move(walletId), std::move(broadcast));
    if (alive) {
        setState(m_state.copyWith({ .error = outcome.error, .lastTxResult = outcome.result }));
    }
}

void GrantNotifier::setState(GrantState state)
{
    m_state = std::move(state);
    Q_EMIT stateChanged();
}

} // namespace tesku
