/*
 * Keeps the PIN as a salted PBKDF2 hash and checks it against a persisted count of wrong tries and
 * a cool-down deadline. verifyPin drives the flow: it takes its turn, reloads the stored state,
 * refuses during a cool-down, counts the try before hashing, and then either resets the state,
 * returns false, wipes, or starts a cool-down. The count and the deadline are held in memory and
 * written back through saveState after each change. Biometric calls only pass through, with any
 * exception reading as false.
 */
#include "storage/auth_service.h"

#include "async/worker.h"
#include "core/crypto/hashes.h"
#include "core/crypto/pbkdf2.h"
#include "core/crypto/secret_bytes.h"
#include "core/error.h"

#include <QByteArray>
#include <QtConcurrent/QtConcurrentRun>
#include <openssl/crypto.h>

#include <array>

namespace tesku {

namespace {

// 32 random bytes, stored as 44 Base64 characters.
constexpr std::size_t saltBytes = 32;
// PBKDF2 output length, which is also 44 Base64 characters, so a fresh hash and the stored one
// match in length.
constexpr std::size_t hashBytes = 32;

std::span<const std::uint8_t> bytesOf(const QByteArray& bytes)
{
    return { reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size()) };
}

// Compares in time that depends on the length alone, so the time taken tells nothing about
// how much of a guessed hash was right.
bool sameText(const QString& a, const QString& b)
{
    const QByteArray left = a.toUtf8();
    const QByteArray right = b.toUtf8();
    // The length test comes first, because CRYPTO_memcmp needs two buffers of equal size.
    return left.size() == right.size()
        && CRYPTO_memcmp(left.constData(), right.constData(), static_cast<std::size_t>(left.size())) == 0;
}

} // namespace

AuthService::AuthService(std::shared_ptr<SecureStorageService> storage,
    std::shared_ptr<BiometricAuthenticator> biometrics, WipeCallback wipe, Clock clock)
    : m_storage(std::move(storage))
    , m_biometrics(std::move(biometrics))
    , m_wipe(std::move(wipe))
    , m_clock(std::move(clock))
{
}

QString AuthService::generateSalt()
{
    std::array<std::uint8_t, saltBytes> salt {};
    hashes::randomBytes(salt);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(salt.data()), salt.size()).toBase64());
}

QCoro::Task<QString> AuthService::hashPin(QString salt, QString pin)
{
    // Strict decoding: a stray non-Base64 character fails the result instead of being skipped.
    const auto decoded = QByteArray::fromBase64Encoding(salt.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        throw Error("The stored PIN salt is damaged");
    }
    // Named before the co_await: the GCC 12 coroutine rule (ARCHITECTURE.md, toolchain facts).
    QFuture<QString> hashing = QtConcurrent::run([saltBytes = *decoded, pin = std::move(pin)]() {
        QByteArray password = pin.toUtf8();
        SecretBytes derived(hashBytes);
        pbkdf2::hmacSha256(bytesOf(password), bytesOf(saltBytes), pbkdf2Iterations, derived.span());
        // The UTF-8 copy of the PIN is wiped once PBKDF2 has consumed it.
        wipeMemory(password.data(), static_cast<std::size_t>(password.size()));
        return QString::fromLatin1(
            QByteArray(reinterpret_cast<const char*>(derived.data()), static_cast<qsizetype>(derived.size()))
                .toBase64());
    });
    co_return co_await awaitWorker(std::move(hashing));
}

QCoro::Task<bool> AuthService::isPinSet()
{
    const auto hash = co_await m_storage->getPinHash();
    co_return hash.has_value();
}

QCoro::Task<void> AuthService::createPin(QString pin)
{
    const QString salt = generateSalt();
    const QString hash = co_await hashPin(salt, std::move(pin));
    co_await m_storage->saveSalt(salt);
    co_await m_storage->savePinHash(hash);
    // A new PIN starts with all five tries and no cool-down.
    m_failedAttempts = 0;
    m_cooldownUntil.reset();
    co_await saveState();
}

QCoro::Task<bool> AuthService::verifyPin(QString pin)
{
    // Checks in flight at once would each pass the cool-down test before any of them counted.
    const OneAtATime::Turn turn = co_await m_checks.enter();
    // Reloaded on every check, so the count survives restarts and any other writer.
    co_await loadState();
    if (isInCooldown()) {
        // Written back: a deadline brought nearer (the clock was set back) stays so.
        co_await saveState();
        co_return false;
    }
    const auto salt = co_await m_storage->getSalt();
    const auto storedHash = co_await m_storage->getPinHash();
    // With no PIN set, the answer is false and nothing is counted.
    if (!salt || !storedHash) {
        co_return false;
    }
    // Counted before the slow hash: a check cut short by a crash or a kill still counts.
    ++m_failedAttempts;
    co_await saveState();
    // Every co_await below stands alone in its statement: the GCC 12 coroutine rule (ARCHITECTURE.md, toolchain facts).
    const QString hash = co_await hashPin(*salt, std::move(pin));
    if (isInCooldown()) {
        co_return false;
    }
    if (sameText(hash, *storedHash)) {
        m_failedAttempts = 0;
        m_cooldownUntil.reset();
        co_await saveState();
        co_return true;
    }
    // Wrong tries 1 to 4 end here, and their count is already saved.
    if (m_failedAttempts < maxFailedAttempts) {
        co_return false;
    }
    const bool wipeOn = co_await m_storage->isWipeOnFailedAttempts();
    if (wipeOn) {
        co_await wipe();
    } else {
        // The count stays pinned at 5 during the cool-down. Example: the fifth wrong PIN at
        // 12:00:00 blocks checks until 12:00:30, and the first check after that clears the state
        // and counts as 1.
        m_failedAttempts = maxFailedAttempts;
        m_cooldownUntil = now().addSecs(cooldownSeconds);
        co_await saveState();
    }
    co_return false;
}

QCoro::Task<bool> AuthService::changePin(QString currentPin, QString newPin)
{
    const bool verified = co_await verifyPin(std::move(currentPin));
    if (!verified) {
        co_return false;
    }
    co_await createPin(std::move(newPin));
    co_return true;
}

int AuthService::remainingCooldownSeconds() const
{
    const std::optional<QDateTime> end = cooldownEnd();
    if (!end) {
        return 0;
    }
    const qint64 remainingMs = now().msecsTo(*end);
    // Truncated to whole seconds. Example: 29 999 ms left gives 29, which is why the count reads
    // 29 right after the start.
    return remainingMs > 0 ? static_cast<int>(remainingMs / 1000) : 0;
}

std::optional<QDateTime> AuthService::cooldownEnd() const
{
    if (!m_cooldownUntil) {
        return std::nullopt;
    }
    // Example: after the clock is set back an hour, the stored deadline lies an hour and 30 s
    // ahead, and the cap brings it down to now plus 30 s.
    return std::min(*m_cooldownUntil, now().addSecs(cooldownSeconds));
}

QDateTime AuthService::now() const
{
    // UTC, so that comparisons with the stored deadline ignore time zones.
    return m_clock().toUTC();
}

QCoro::Task<bool> AuthService::isBiometricAvailable()
{
    try {
        // Any platform exception reads as unavailable, so callers see only a bool.
        co_return co_await m_biometrics->isAvailable();
    } catch (...) {
        co_return false;
    }
}

QCoro::Task<bool> AuthService::authenticateBiometric()
{
    try {
        co_return co_await m_biometrics->authenticate();
    } catch (...) {
        co_return false;
    }
}

bool AuthService::isInCooldown()
{
    if (!m_cooldownUntil) {
        return false;
    }
    m_cooldownUntil = cooldownEnd();
    // The comparison is strict: at the exact deadline the cool-down still holds.
    if (now() > *m_cooldownUntil) {
        // Over: the next saveState writes the fresh count and removes the deadline.
        m_cooldownUntil.reset();
        m_failedAttempts = 0;
        return false;
    }
    return true;
}

QCoro::Task<void> AuthService::loadState()
{
    m_failedAttempts = co_await m_storage->getFailedAttempts();
    const std::optional<QDateTime> until = co_await m_storage->getCooldownUntil();
    // Converted to UTC to match now() and cooldownEnd.
    m_cooldownUntil = until ? std::optional(until->toUTC()) : std::nullopt;
}

QCoro::Task<void> AuthService::saveState()
{
    co_await m_storage->saveFailedAttempts(m_failedAttempts);
    co_await m_storage->saveCooldownUntil(m_cooldownUntil);
}

QCoro::Task<void> AuthService::wipe()
{
    // Memory is reset after the erase, so no count or deadline outlives the wiped data.
    co_await m_wipe();
    m_failedAttempts = 0;
    m_cooldownUntil.reset();
}

} // namespace tesku
