#include "state/send_notifier.h"

#include "state/failure_text.h"

#include <QPointer>

namespace tesku {

SendNotifier::SendNotifier(BroadcastService& broadcast, std::shared_ptr<SecureStorageService> storage)
    : m_broadcast(broadcast)
    , m_storage(std::move(storage))
{
}

QCoro::Task<> SendNotifier::send(SendRequest request)
{
    const QPointer<SendNotifier> alive(this);
    setValue(SendResult::signing());
    std::optional<SendResult> outcome;
    try {
        QCoro::Task<std::optional<SecretString>> reading = m_storage->getMnemonic(std::move(request.walletId));
        std::optional<SecretString> mnemonic = co_await std::move(reading);
        if (!alive) {
            co_return;
        }
        if (!mnemonic) {
            outcome = SendResult::failed(QStringLiteral("Mnemonic not found"));
        } else {
            setValue(SendResult::broadcasting());
            Transfer transfer { .fromAddress = std::move(request.fromAddress),
                .toAddress = std::move(request.toAddress),
                .amountNtesku = std::move(request.amountNtesku) };
            QCoro::Task<BroadcastResult> sending = m_broadcast.send(std::move(transfer), std::move(*mnemonic));
            const BroadcastResult result = co_await std::move(sending);
            outcome = result.code == 0 ? SendResult::success(result.txhash) : SendResult::failed(result.rawLog);
        }
    } catch (const std::exception& failure) {
        outcome = SendResult::failed(failureText(failure));
    }
    if (alive) {
        setValue(std::move(*outcome));
    }
}

void SendNotifier::setValue(SendResult value)
{
    m_value = std::move(value);
    Q_EMIT valueChanged();
}

} // namespace tesku
