#pragma once

#include "core/crypto/secret_string.h"
#include "model/node_replies.h"
#include "storage/secure_storage_service.h"

#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace tesku {

/// How one signed operation ended: the chain's answer (whatever its code), or the failure's
/// text when no answer came.
struct OperationOutcome {
    std::optional<BroadcastResult> result;
    std::optional<QString> error;
};

/// Signs with the key of `mnemonic` and broadcasts; the phrase is the broadcast's to wipe.
using SignedBroadcast = std::function<QCoro::Task<BroadcastResult>(SecretString mnemonic)>;

/// Reads the wallet's mnemonic, fails with "Mnemonic not found" when there is none.
[[nodiscard]] QCoro::Task<SecretString> requireMnemonic(
    std::shared_ptr<SecureStorageService> storage, QString walletId);

/// Signs and broadcasts with the mnemonic of `walletId`; never fails. `describe` turns a
/// failure into the text the state keeps (failureText unless the operation says otherwise).
[[nodiscard]] QCoro::Task<OperationOutcome> runSignedOperation(std::shared_ptr<SecureStorageService> storage,
    QString walletId, SignedBroadcast broadcast, std::function<QString(const std::exception&)> describe = {});

} // namespace tesku
