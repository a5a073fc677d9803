#pragma once

#include <qcoro/qcorotask.h>

namespace tesku {

/// The platform's biometric check. Never fails: every failure of the platform reads as false.
class BiometricAuthenticator {
public:
    virtual ~BiometricAuthenticator() = default;

    /// True when the platform can check biometrics here: a reader exists and the user has
    /// enrolled.
    [[nodiscard]] virtual QCoro::Task<bool> isAvailable() = 0;
    /// True when the user passed one biometric check.
    [[nodiscard]] virtual QCoro::Task<bool> authenticate() = 0;
};

} // namespace tesku
