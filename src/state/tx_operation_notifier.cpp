/*
 * Shared base for vote and unjail state: run marks the signer busy, publishes loading with the
 * last result and error cleared, runs the operation through runSignedOperation and publishes its
 * outcome. The subclasses only build the broadcast step and, for votes, a failure description,
 * then delegate to run.
 */
#include "state/tx_operation_notifier.h"

#include "chain/network_error.h"
#include "state/failure_text.h"

#include <QPointer>

namespace tesku {

TxOperationNotifier::TxOperationNotifier(
    BroadcastService& broadcast, std::shared_ptr<SecureStorageService> storage, SigningActivity& activity)
    : m_broadcast(broadcast)
    , m_storage(std::move(storage))
    , m_activity(activity)
{
}

void TxOperationNotifier::clearResult()
{
    // isLoading is left as it is, so clearing during a running operation does not hide that it
    // runs.
    setState(m_state.copyWith({ .clearError = true, .clearTxResult = true }));
}

QCoro::Task<OperationOutcome> TxOperationNotifier::run(
    QString signer, QString walletId, SignedBroadcast broadcast, std::function<QString(const std::exception&)> describe)
{
    const QPointer<TxOperationNotifier> alive(this);
    const SigningActivity::Guard signing = m_activity.begin(signer);
    setState(m_state.copyWith({ .isLoading = true, .clearError = true, .clearTxResult = true }));
    QCoro::Task<OperationOutcome> running
        = runSignedOperation(m_storage, std::move(walletId), std::move(broadcast), std::move(describe));
    OperationOutcome outcome = co_await std::move(running);
    // When the notifier was destroyed meanwhile its state cannot be set; the outcome still goes
    // back to the caller.
    if (alive) {
        setState(m_state.copyWith({ .isLoading = false, .error = outcome.error, .lastTxResult = outcome.result }));
    }
    co_return outcome;
}

void TxOperationNotifier::setState(TxOperationState state)
{
    m_state = std::move(state);
    Q_EMIT stateChanged();
}

VoteNotifier::VoteNotifier(
    BroadcastService& broadcast, std::shared_ptr<SecureStorageService> storage, SigningActivity& activity)
    : TxOperationNotifier(broadcast, std::move(storage), activity)
{
}

QCoro::Task<OperationOutcome> VoteNotifier::vote(VoteRequest request)
{
    BroadcastService& service = broadcastService();
    // The ballot copies the voter before request.voter is moved into run, and the lambda keeps its
    // own copy of the ballot.
    const Ballot ballot { .voter = request.voter, .option = request.option, .proposalId = request.proposalId };
    auto broadcast = [&service, ballot](SecretString mnemonic) { return service.vote(ballot, std::move(mnemonic)); };
    auto describe = [](const std::exception& failure) {
        // A 404 from the node is read as an unknown voter account; every other failure keeps
        // failureText's wording.
        const auto* http = dynamic_cast<const HttpError*>(&failure);
        if (http != nullptr && http->statusCode() == 404) {
            return QStringLiteral(
                "Account not found on chain. Make sure your account has received tokens before voting.");
        }
        return failureText(failure);
    };
    QCoro::Task<OperationOutcome> running
        = run(std::move(request.voter), std::move(request.walletId), std::move(broadcast), std::move(describe));
    co_return co_await std::move(running);
}

UnjailNotifier::UnjailNotifier(
    BroadcastService& broadcast, std::shared_ptr<SecureStorageService> storage, SigningActivity& activity)
    : TxOperationNotifier(broadcast, std::move(storage), activity)
{
}

QCoro::Task<OperationOutcome> UnjailNotifier::unjail(QString address, QString walletId)
{
    BroadcastService& service = broadcastService();
    // address is copied into the lambda when it is created, before it is moved into run as the
    // signer.
    auto broadcast
        = [&service, address](SecretString mnemonic) { return service.unjail(address, std::move(mnemonic)); };
    QCoro::Task<OperationOutcome> running = run(std::move(address), std::move(walletId), std::move(broadcast));
    co_return co_await std::move(running);
}

} // namespace tesku
