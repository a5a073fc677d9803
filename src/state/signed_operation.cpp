#include "state/signed_operation.h"

#include "core/error.h"
#include "state/failure_text.h"

namespace tesku {

QCoro::Task<QString> requireMnemonic(std::shared_ptr<SecureStorageService> storage, QString walletId)
{
    std::optional<QString> mnemonic = co_await storage->getMnemonic(std::move(walletId));
    if (!mnemonic) {
        throw Error("Mnemonic not found");
    }
    co_return std::move(*mnemonic);
}

QCoro::Task<OperationOutcome> runSignedOperation(std::shared_ptr<SecureStorageService> storage, QString walletId,
    std::function<QCoro::Task<BroadcastResult>(QString mnemonic)> broadcast,
    std::function<QString(const std::exception&)> describe)
{
    OperationOutcome outcome;
    try {
        QString mnemonic = co_await requireMnemonic(std::move(storage), std::move(walletId));
        outcome.result = co_await broadcast(std::move(mnemonic));
    } catch (const std::exception& failure) {
        outcome.error = describe ? describe(failure) : failureText(failure);
    }
    co_return outcome;
}

} // namespace tesku
