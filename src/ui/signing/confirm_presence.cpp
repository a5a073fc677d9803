/*
 * Confirms the owner's presence by fingerprint when storage says it is switched on, and otherwise
 * falls back to the PIN check screen.
 */
#include "ui/signing/confirm_presence.h"

#include "storage/auth_service.h"
#include "storage/secure_storage_service.h"
#include "ui/nav/paths.h"
#include "ui/nav/router.h"
#include "ui/signing/fingerprint_prompt.h"

namespace tesku {

QCoro::Task<bool> confirmPresence(
    SecureStorageService& storage, AuthService& auth, Router& router, QPointer<FingerprintPrompt> fingerprint)
{
    const bool biometricEnabled = co_await storage.isBiometricEnabled();
    // The prompt is checked after the storage read. If its screen has gone, the check fails
    // without falling back to the PIN screen.
    if (!fingerprint) {
        co_return false;
    }
    if (biometricEnabled) {
        QCoro::Task<bool> reading = fingerprint->authenticate(auth);
        const bool passed = co_await std::move(reading);
        if (passed) {
            co_return true;
        }
    }
    // A failed fingerprint, including the user choosing the PIN on the prompt, reaches this PIN
    // fallback.
    const QVariant verified = co_await router.push(paths::pinVerify);
    // Only a real bool true passes. An empty result or one of another type counts as failure.
    co_return verified.typeId() == QMetaType::Bool&& verified.toBool();
}

} // namespace tesku
