#pragma once

#include "core/crypto/secret_string.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

namespace tesku {

/// A store of secret string values under string keys, private to the user account. Every
/// value is held as a secret on its way in and out, whatever it is.
///
/// Every operation fails with Error when the store cannot be reached or does not answer in
/// time; an absent key is no failure.
class SecretStore {
public:
    virtual ~SecretStore() = default;

    /// The value under `key`, or std::nullopt.
    [[nodiscard]] virtual QCoro::Task<std::optional<SecretString>> read(QString key) = 0;
    /// Writes `value` under `key`, replacing what was there.
    [[nodiscard]] virtual QCoro::Task<void> write(QString key, SecretString value) = 0;
    /// Deletes `key`; deleting an absent key is no error.
    [[nodiscard]] virtual QCoro::Task<void> remove(QString key) = 0;
    /// Deletes every key of ours, and nothing that belongs to anyone else.
    [[nodiscard]] virtual QCoro::Task<void> removeAll() = 0;
};

} // namespace tesku
