#include "state/collateral_notifier.h"

#include "core/error.h"
#include "state/failure_text.h"
#include "state/signed_operation.h"

#include <QPointer>

namespace tesku {

CollateralNotifier::CollateralNotifier(
    BroadcastService& broadcast, std::shared_ptr<SecureStorageService> storage, NodeManager& nodes)
    : m_broadcast(broadcast)
    , m_storage(std::move(storage))
    , m_nodes(nodes)
{
}

QCoro::Task<> CollateralNotifier::load(QString address)
{
    const QPointer<CollateralNotifier> alive(this);
    setState(m_state.copyWith({ .isLoading = true, .clearError = true }));
    CollateralState::Change change { .isLoading = false };
    try {
        const std::shared_ptr<NodeClient> client = m_nodes.client();
        if (!client) {
            throw Error("No active node");
        }
        change.collateral = co_await client->getCollateral(address);
        change.unbonding = co_await client->getUnbondingCollateral(address);
    } catch (const std::exception& failure) {
        change = { .isLoading = false, .error = failureText(failure) };
    }
    if (alive) {
        setState(m_state.copyWith(change));
    }
}

QCoro::Task<> CollateralNotifier::deposit(QString address, QString amountNtesku, QString walletId)
{
    co_await transact(
        &BroadcastService::depositCollateral, std::move(address), std::move(amountNtesku), std::move(walletId));
}

QCoro::Task<> CollateralNotifier::withdraw(QString address, QString amountNtesku, QString walletId)
{
    co_await transact(
        &BroadcastService::withdrawCollateral, std::move(address), std::move(amountNtesku), std::move(walletId));
}

QCoro::Task<> CollateralNotifier::transact(Operation operation, QString address, QString amountNtesku, QString walletId)
{
    const QPointer<CollateralNotifier> alive(this);
    setState(m_state.copyWith({ .isLoading = true, .clearError = true, .clearTxResult = true }));
    BroadcastService& service = m_broadcast;
    auto broadcast = [&service, operation, address, amountNtesku = std::move(amountNtesku)](
                         QString mnemonic) { return (service.*operation)(address, amountNtesku, std::move(mnemonic)); };
    const OperationOutcome outcome = co_await runSignedOperation(m_storage, std::move(walletId), std::move(broadcast));
    if (!alive) {
        co_return;
    }
    setState(m_state.copyWith({ .isLoading = false, .error = outcome.error, .lastTxResult = outcome.result }));
    if (outcome.result && outcome.result->code == 0) {
        co_await load(std::move(address));
    }
}

void CollateralNotifier::setState(CollateralState state)
{
    m_state = std::move(state);
    Q_EMIT stateChanged();
}

} // namespace tesku
