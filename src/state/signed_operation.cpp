/*
 * Turns a wallet id and a broadcast step into one signed operation: requireMnemonic reads the
 * phrase or throws, and runSignedOperation passes the phrase to the broadcast and catches any
 * std::exception from either step.
 */
#include "state/signed_operation.h"

#include "core/error.h"
#include "state/failure_text.h"

namespace tesku {

QCoro::Task<SecretString> requireMnemonic(std::shared_ptr<SecureStorageService> storage, QString walletId)
{
    QCoro::Task<std::optional<SecretString>> reading = storage->getMnemonic(std::move(walletId));
    std::optional<SecretString> mnemonic = co_await std::move(reading);
    if (!mnemonic) {
        throw Error("Mnemonic not found");
    }
    co_return std::move(*mnemonic);
}

QCoro::Task<OperationOutcome> runSignedOperation(std::shared_ptr<SecureStorageService> storage, QString walletId,
    SignedBroadcast broadcast, std::function<QString(const std::exception&)> describe)
{
    OperationOutcome outcome;
    try {
        QCoro::Task<SecretString> reading = requireMnemonic(std::move(storage), std::move(walletId));
        SecretString mnemonic = co_await std::move(reading);
        QCoro::Task<BroadcastResult> broadcasting = broadcast(std::move(mnemonic));
        outcome.result = co_await std::move(broadcasting);
    } catch (const std::exception& failure) {
        // Exactly one of result or error ends up set; a chain rejection is still a result, and
        // only thrown failures land here.
        outcome.error = describe ? describe(failure) : failureText(failure);
    }
    co_return outcome;
}

} // namespace tesku
