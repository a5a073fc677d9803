/*
 * Asks for the fingerprint when stored settings have it switched on, and falls back to the PIN
 * screen when it is off or fails.
 */
#include "ui/controllers/confirm_presence.h"

#include "storage/auth_service.h"
#include "storage/secure_storage_service.h"
#include "ui/router.h"

namespace tesku {

QCoro::Task<bool> confirmPresence(SecureStorageService& storage, AuthService& auth, Router& router)
{
    const bool biometricEnabled = co_await storage.isBiometricEnabled();
    if (biometricEnabled) {
        const bool passed = co_await auth.authenticateBiometric();
        if (passed) {
            co_return true;
        }
    }
    const QVariant verified = co_await router.push(QStringLiteral("/auth/pin-verify"));
    // Only a bool result that is true counts; a popped screen with any other result, such as an
    // empty QVariant, reads as not verified.
    co_return verified.typeId() == QMetaType::Bool&& verified.toBool();
}

} // namespace tesku
