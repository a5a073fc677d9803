#pragma once

#include "core/error.h"
#include "storage/biometric_authenticator.h"

#include <QTimer>

#include <QCoroTimer>

#include <chrono>

namespace tesku::testing {

/// Biometrics that answer as a test sets them, or fail as a broken platform service does.
class ScriptedBiometrics final : public BiometricAuthenticator {
public:
    bool available = true;
    bool accepts = true;
    bool fails = false;
    /// While set, the reader waits for a finger, as a real one does for up to half a minute.
    bool waitsForFinger = false;
    /// True while a check waits for a finger.
    bool reading = false;

    QCoro::Task<bool> isAvailable() override
    {
        failIfBroken();
        co_return available;
    }
    QCoro::Task<bool> authenticate() override
    {
        failIfBroken();
        reading = true;
        while (waitsForFinger) {
            QTimer tick;
            tick.start(std::chrono::milliseconds(10));
            co_await tick;
        }
        reading = false;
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
