#pragma once

#include "async/one_at_a_time.h"
#include "storage/biometric_authenticator.h"
#include "storage/secure_storage_service.h"

#include <QDateTime>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace tesku {

/// Guards the wallets with a 6-digit PIN (kept only as a salted PBKDF2 hash) and, where the
/// platform offers it, with biometrics.
///
/// Wrong PINs are counted across restarts. The 5th wrong PIN in a row either erases every
/// wallet and secret (the default) or, with that switch off, refuses PIN checks for 30 seconds.
/// The PIN hash is computed on a worker thread, so the event loop keeps turning meanwhile; PIN
/// checks run one at a time, each counted as wrong until its hash has proved it right.
class AuthService {
public:
    /// Erases every wallet and every secret, the PIN's included.
    using WipeCallback = std::function<QCoro::Task<void>()>;
    /// The current time; tests pass their own so they never wait out a cool-down.
    using Clock = std::function<QDateTime()>;

    /// Digits in a PIN.
    static constexpr int pinLength = 6;
    static constexpr int maxFailedAttempts = 5;
    static constexpr int cooldownSeconds = 30;
    static constexpr std::uint32_t pbkdf2Iterations = 100'000;
    /// What the screen says while it waits for a biometric check.
    static constexpr const char* biometricReason = "Authenticate to access your wallet";

    AuthService(std::shared_ptr<SecureStorageService> storage, std::shared_ptr<BiometricAuthenticator> biometrics,
        WipeCallback wipe, Clock clock = &QDateTime::currentDateTimeUtc);

    /// True when a PIN hash is stored.
    [[nodiscard]] QCoro::Task<bool> isPinSet();
    /// Stores a new salt and the hash of `pin`, and resets the counter and the cool-down.
    [[nodiscard]] QCoro::Task<void> createPin(QString pin);
    /// True for the right PIN; false for a wrong one, during a cool-down, or when no PIN is set.
    /// A check started while another runs waits for it.
    [[nodiscard]] QCoro::Task<bool> verifyPin(QString pin);
    /// Sets `newPin` when `currentPin` is right; a wrong current PIN counts as a wrong attempt.
    [[nodiscard]] QCoro::Task<bool> changePin(QString currentPin, QString newPin);

    /// Wrong PINs in a row, as held in memory.
    [[nodiscard]] int failedAttempts() const noexcept { return m_failedAttempts; }
    /// Whole seconds left of the cool-down (29 just after it began), at least 0.
    [[nodiscard]] int remainingCooldownSeconds() const;

    [[nodiscard]] QCoro::Task<bool> isBiometricAvailable();
    [[nodiscard]] QCoro::Task<bool> authenticateBiometric();

private:
    /// Standard Base64 of PBKDF2-HMAC-SHA-256 (100000 rounds, 32 bytes) of the UTF-8 `pin` under
    /// the Base64 `salt`, computed on a worker thread. Throws Error for a salt that is no Base64.
    [[nodiscard]] static QCoro::Task<QString> hashPin(QString salt, QString pin);
    [[nodiscard]] static QString generateSalt();
    /// True during a cool-down; brings a deadline further than the cool-down's length nearer.
    [[nodiscard]] bool isInCooldown();
    /// The cool-down's end, never further than its length from now: a clock set back must not
    /// lengthen it.
    [[nodiscard]] std::optional<QDateTime> cooldownEnd() const;
    [[nodiscard]] QDateTime now() const;
    /// Reads the counter and the deadline afresh: the stored values are the truth.
    [[nodiscard]] QCoro::Task<void> loadState();
    [[nodiscard]] QCoro::Task<void> saveState();
    [[nodiscard]] QCoro::Task<void> wipe();

    std::shared_ptr<SecureStorageService> m_storage;
    std::shared_ptr<BiometricAuthenticator> m_biometrics;
    WipeCallback m_wipe;
    Clock m_clock;
    OneAtATime m_checks;
    int m_failedAttempts = 0;
    /// In UTC, so a change of time zone moves nothing.
    std::optional<QDateTime> m_cooldownUntil;
};

} // namespace tesku
