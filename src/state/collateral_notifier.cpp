/*
 * Loads an account's collateral and unbonding entries from the active node into a CollateralState,
 * and signs deposits and withdrawals. Every step publishes a whole new state through setState,
 * which emits stateChanged. transact marks the account busy in SigningActivity and runs the signed
 * broadcast with the wallet's mnemonic. It then records the result, frees the account, and reloads
 * the figures only when the transaction was included.
 */
#include "state/collateral_notifier.h"

#include "core/error.h"
#include "state/failure_text.h"

#include <QPointer>

namespace tesku {

CollateralNotifier::CollateralNotifier(BroadcastService& broadcast, std::shared_ptr<SecureStorageService> storage,
    NodeManager& nodes, SigningActivity& activity)
    : m_broadcast(broadcast)
    , m_storage(std::move(storage))
    , m_nodes(nodes)
    , m_activity(activity)
{
}

QCoro::Task<> CollateralNotifier::load(QString address)
{
    const QPointer<CollateralNotifier> alive(this);
    // Same account: only the flags change, so the figures already shown stay visible while the new
    // ones load.
    if (address == m_state.address()) {
        setState(m_state.copyWith({ .isLoading = true, .clearError = true }));
    } else {
        // Another account's figures must never pass for this one's while it loads, nor after
        // its load fails.
        setState(m_state.copyWith({ .address = address,
            .hasFigures = false,
            .collateral = Amount(),
            .unbonding = std::vector<UnbondingEntry>(),
            .isLoading = true,
            .clearError = true }));
    }
    // The success shape is prepared up front; the node answers fill in its figures.
    CollateralState::Change change { .hasFigures = true, .isLoading = false };
    try {
        const std::shared_ptr<NodeClient> client = m_nodes.client();
        if (!client) {
            throw Error("No active node");
        }
        // The two queries run one after the other. If the second one fails, the whole change is
        // replaced below, so the collateral already read is dropped as well.
        change.collateral = co_await client->getCollateral(address);
        change.unbonding = co_await client->getUnbondingCollateral(address);
    } catch (const std::exception& failure) {
        // The failure change sets no figures, only the flags and the error text.
        change = { .isLoading = false, .error = failureText(failure) };
    }
    // A load for an account the state has moved away from answers for nobody.
    if (alive && address == m_state.address()) {
        setState(m_state.copyWith(change));
    }
}

QCoro::Task<OperationOutcome> CollateralNotifier::deposit(CollateralRequest request)
{
    QCoro::Task<OperationOutcome> depositing = transact(&BroadcastService::depositCollateral, std::move(request));
    co_return co_await std::move(depositing);
}

QCoro::Task<OperationOutcome> CollateralNotifier::withdraw(CollateralRequest request)
{
    QCoro::Task<OperationOutcome> withdrawing = transact(&BroadcastService::withdrawCollateral, std::move(request));
    co_return co_await std::move(withdrawing);
}

QCoro::Task<OperationOutcome> CollateralNotifier::transact(Operation operation, CollateralRequest request)
{
    const QPointer<CollateralNotifier> alive(this);
    // Ends once the outcome is known: the load that may follow signs nothing.
    std::optional<SigningActivity::Guard> signing(m_activity.begin(request.address));
    setState(m_state.copyWith({ .isLoading = true, .clearError = true, .clearTxResult = true }));
    BroadcastService& service = m_broadcast;
    const CollateralChange change { .participant = request.address, .amountNtesku = std::move(request.amountNtesku) };
    // operation points to either the deposit or the withdrawal member. The service is captured by
    // reference and the change by value, so both outlive request's moved fields.
    auto broadcast = [&service, operation, change](
                         SecretString mnemonic) { return (service.*operation)(change, std::move(mnemonic)); };
    QCoro::Task<OperationOutcome> running
        = runSignedOperation(m_storage, std::move(request.walletId), std::move(broadcast));
    OperationOutcome outcome = co_await std::move(running);
    // When the notifier is gone, the outcome is still returned; the guard is released when the
    // coroutine ends.
    if (!alive) {
        co_return outcome;
    }
    setState(m_state.copyWith({ .isLoading = false, .error = outcome.error, .lastTxResult = outcome.result }));
    // Released before reloading, so the account is not shown as busy while its figures refresh.
    signing.reset();
    // Any status other than included, or no result at all (an error), leaves the figures as they
    // are.
    if (outcome.result && outcome.result->status == TxStatus::included) {
        QCoro::Task<> loading = load(std::move(request.address));
        co_await std::move(loading);
    }
    co_return outcome;
}

void CollateralNotifier::setState(CollateralState state)
{
    m_state = std::move(state);
    Q_EMIT stateChanged();
}

} // namespace tesku
