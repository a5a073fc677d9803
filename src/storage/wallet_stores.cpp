/*
 * Keeps the keyring and the wallets box in step. `add` brackets the phrase and record writes with
 * an import mark, and `eraseAll` starts with a wipe mark. `finishInterrupted`, run at start, reads
 * those marks to complete or undo whatever a crash interrupted.
 */
#include "storage/wallet_stores.h"

#include <exception>

namespace tesku {

WalletStores::WalletStores(std::shared_ptr<SecureStorageService> secrets, std::shared_ptr<WalletRepository> records)
    : m_secrets(std::move(secrets))
    , m_records(std::move(records))
{
}

QCoro::Task<void> WalletStores::add(WalletModel record, SecretString mnemonic)
{
    const QString id = record.id();
    // The mark is committed before the phrase is written. A crash after saveMnemonic then leaves a
    // trace that finishInterrupted uses to delete the phrase.
    co_await m_records->markImportStarted(id);
    // The exception is kept and handled after the catch block because a coroutine may not co_await
    // inside a handler.
    std::exception_ptr failure;
    try {
        QCoro::Task<void> saving = m_secrets->saveMnemonic(id, std::move(mnemonic));
        co_await std::move(saving);
        QCoro::Task<void> creating = m_records->createWallet(std::move(record));
        co_await std::move(creating);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        try {
            co_await m_secrets->deleteMnemonic(id);
        } catch (const std::exception&) {
            // The mark stays, so the next start removes the phrase; the first failure is the
            // one the caller must hear about.
            std::rethrow_exception(failure);
        }
    }
    // Reached both on success and after a completed undo. When the undo itself failed, the rethrow
    // above leaves first and the mark stays.
    co_await m_records->markImportEnded();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

QCoro::Task<void> WalletStores::eraseAll()
{
    // The wipe mark is committed first and cleared only by clearAll. A crash at any point before
    // that leaves the mark, and the next start reruns the whole erase.
    co_await m_records->markWipeStarted();
    co_await m_secrets->deleteAll();
    co_await m_records->clearAll();
}

QCoro::Task<void> WalletStores::finishInterrupted()
{
    if (m_records->isWipeStarted()) {
        co_await eraseAll();
        co_return;
    }
    const std::optional<QString> imported = m_records->startedImport();
    if (!imported) {
        co_return;
    }
    // If the record exists, both writes succeeded and only markImportEnded was lost, so the phrase
    // stays.
    if (!m_records->hasRecord(*imported)) {
        co_await m_secrets->deleteMnemonic(*imported);
    }
    co_await m_records->markImportEnded();
}

} // namespace tesku
