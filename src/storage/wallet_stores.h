#pragma once

#include "core/crypto/secret_string.h"
#include "model/wallet_model.h"
#include "storage/secure_storage_service.h"
#include "storage/wallet_repository.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace tesku {

/// The changes that touch both of a wallet's stores, its phrase in the keyring and its record
/// in the box store. Two stores cannot change in one step, so each change marks itself in the
/// box store first and goes in an order a crash cannot turn into harm: never a record without
/// its phrase, never wallets left without the PIN that guarded them. A start finishes what a
/// crash cut short before anything reads either store.
class WalletStores {
public:
    WalletStores(std::shared_ptr<SecureStorageService> secrets, std::shared_ptr<WalletRepository> records);

    /// Stores the phrase, then the record. When either write fails nothing of the wallet stays,
    /// and the failure reaches the caller.
    [[nodiscard]] QCoro::Task<void> add(WalletModel record, SecretString mnemonic);
    /// Erases every secret, the PIN's included, then every record.
    [[nodiscard]] QCoro::Task<void> eraseAll();
    /// Finishes an erase that began, and removes the phrase of an import that never stored its
    /// record.
    [[nodiscard]] QCoro::Task<void> finishInterrupted();

private:
    std::shared_ptr<SecureStorageService> m_secrets;
    std::shared_ptr<WalletRepository> m_records;
};

} // namespace tesku
