/*
 * Runs one token transfer and publishes its phase: send marks the sender busy, reads the wallet's
 * phrase from secure storage, hands it to the broadcast service and maps the chain's answer
 * through fromChain. Every phase change goes through setValue, which emits valueChanged, and the
 * caller gets the same outcome returned.
 */
#include "state/send_notifier.h"

#include "core/error.h"
#include "state/failure_text.h"

#include <QPointer>

namespace tesku {

SendResult SendResult::fromChain(const BroadcastResult& result)
{
    // Only inclusion is success; broadcasting, pending and unknown leave the switch and become
    // unconfirmed with the hash, since the transfer may still land.
    switch (result.status) {
    case TxStatus::included:
        return success(result.txhash);
    case TxStatus::failed:
        return failed(result.rawLog);
    case TxStatus::broadcasting:
    case TxStatus::pending:
    case TxStatus::unknown:
        break;
    }
    return unconfirmed(result.txhash);
}

SendNotifier::SendNotifier(
    BroadcastService& broadcast, std::shared_ptr<SecureStorageService> storage, SigningActivity& activity)
    : m_broadcast(broadcast)
    , m_storage(std::move(storage))
    , m_activity(activity)
{
}

QCoro::Task<SendResult> SendNotifier::send(SendRequest request)
{
    const QPointer<SendNotifier> alive(this);
    // The guard lives in the coroutine frame, so the sender stays busy through the read and the
    // broadcast until send returns.
    const SigningActivity::Guard signing = m_activity.begin(request.fromAddress);
    setValue(SendResult::signing());
    const Transfer transfer { .fromAddress = std::move(request.fromAddress),
        .toAddress = std::move(request.toAddress),
        .amountNtesku = std::move(request.amountNtesku) };
    std::optional<SendResult> outcome;
    try {
        QCoro::Task<std::optional<SecretString>> reading = m_storage->getMnemonic(std::move(request.walletId));
        std::optional<SecretString> mnemonic = co_await std::move(reading);
        if (!alive) {
            // What held the notifier may have taken the broadcast service with it: sign nothing.
            co_return SendResult::failed(failureText(Error("The transfer was stopped before it was signed")));
        }
        if (!mnemonic) {
            outcome = SendResult::failed(QStringLiteral("Mnemonic not found"));
        } else {
            setValue(SendResult::broadcasting());
            QCoro::Task<BroadcastResult> sending = m_broadcast.send(transfer, std::move(*mnemonic));
            const BroadcastResult result = co_await std::move(sending);
            outcome = SendResult::fromChain(result);
        }
    } catch (const std::exception& failure) {
        outcome = SendResult::failed(failureText(failure));
    }
    // A destroyed notifier cannot be touched, so the outcome is only returned.
    if (alive) {
        setValue(*outcome);
    }
    co_return std::move(*outcome);
}

void SendNotifier::setValue(SendResult value)
{
    m_value = std::move(value);
    Q_EMIT valueChanged();
}

} // namespace tesku
