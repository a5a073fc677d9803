#include "state/send_notifier.h"

#include "state/failure_text.h"

#include <QPointer>

namespace tesku {

SendNotifier::SendNotifier(BroadcastService& broadcast, std::shared_ptr<SecureStorageService> storage)
    : m_broadcast(broadcast)
    , m_storage(std::move(storage))
{
}

QCoro::Task<> SendNotifier::send(QString amountNtesku, QString fromAddress, QString toAddress, QString walletId)
{
    const QPointer<SendNotifier> alive(this);
    setValue(SendResult::signing());
    std::optional<SendResult> outcome;
    try {
        std::optional<QString> mnemonic = co_await m_storage->getMnemonic(std::move(walletId));
        if (!alive) {
            co_return;
        }
        if (!mnemonic) {
            outcome = SendResult::failed(QStringLiteral("Mnemonic not found"));
        } else {
            setValue(SendResult::broadcasting());
            const BroadcastResult result = co_await m_broadcast.send(
                std::move(fromAddress), std::move(toAddress), std::move(amountNtesku), std::move(*mnemonic));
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
