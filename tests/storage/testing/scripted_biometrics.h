#pragma once

#include "core/error.h"
#include "storage/biometric_authenticator.h"

namespace tesku::testing {

/// Biometrics that answer as a test sets them, or fail as a broken platform service does.
class ScriptedBiometrics final : public BiometricAuthenticator {
public:
    bool available = true;
    bool accepts = true;
    bool fails = false;

    QCoro::Task<bool> isAvailable() override
    {
        failIfBroken();
        co_return available;
    }
    QCoro::Task<bool> authenticate() override
    {
        failIfBroken();
        co_return accepts;
    }

private:
    void failIfBroken() const
    {
        if (fails) {
            throw Error("no biometrics here");
        }
    }
};

} // namespace tesku::testing
