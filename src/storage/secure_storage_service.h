#pragma once

#include "core/crypto/secret_string.h"
#include "storage/secret_store.h"

#include <QDateTime>
#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace tesku {

/// The one gateway to the secret store: wallets' mnemonics, the PIN's hash and salt, the
/// attempt counter, the cool-down deadline and the two security switches.
///
/// Stateless: each operation is one read, write or delete of one key, plus the encoding of
/// typed values and the defaults for absent or unreadable ones. Failures of the store are never
/// hidden by a default; they reach the caller.
class SecureStorageService {
public:
    explicit SecureStorageService(std::shared_ptr<SecretStore> store);

    [[nodiscard]] QCoro::Task<void> saveMnemonic(QString id, SecretString mnemonic);
    [[nodiscard]] QCoro::Task<std::optional<SecretString>> getMnemonic(QString id);
    [[nodiscard]] QCoro::Task<void> deleteMnemonic(QString id);
    /// Deletes the wallet's secrets (today its mnemonic alone).
    [[nodiscard]] QCoro::Task<void> deleteWallet(QString id);

    [[nodiscard]] QCoro::Task<void> savePinHash(QString hash);
    /// std::nullopt means no PIN is set.
    [[nodiscard]] QCoro::Task<std::optional<QString>> getPinHash();
    [[nodiscard]] QCoro::Task<void> saveSalt(QString salt);
    [[nodiscard]] QCoro::Task<std::optional<QString>> getSalt();

    [[nodiscard]] QCoro::Task<void> saveFailedAttempts(int attempts);
    /// 0 when absent or not a decimal integer.
    [[nodiscard]] QCoro::Task<int> getFailedAttempts();

    /// Stores the deadline as ISO-8601 UTC time (2025-03-01T13:05:09.123Z); std::nullopt deletes
    /// the key.
    [[nodiscard]] QCoro::Task<void> saveCooldownUntil(std::optional<QDateTime> until);
    /// std::nullopt when absent or not a date-time; a time without a zone designator is local.
    [[nodiscard]] QCoro::Task<std::optional<QDateTime>> getCooldownUntil();

    [[nodiscard]] QCoro::Task<void> setBiometricEnabled(bool enabled);
    /// True only for the exact text "true"; off by default.
    [[nodiscard]] QCoro::Task<bool> isBiometricEnabled();
    [[nodiscard]] QCoro::Task<void> setWipeOnFailedAttempts(bool enabled);
    /// False only for the exact text "false"; on by default.
    [[nodiscard]] QCoro::Task<bool> isWipeOnFailedAttempts();

    /// Erases every key above, both switches included (they read their defaults again).
    [[nodiscard]] QCoro::Task<void> deleteAll();

private:
    /// The values that are no recovery phrase travel as Qt text, converted here.
    [[nodiscard]] QCoro::Task<void> writeText(QString key, QString text);
    [[nodiscard]] QCoro::Task<std::optional<QString>> readText(QString key);

    std::shared_ptr<SecretStore> m_store;
};

} // namespace tesku
