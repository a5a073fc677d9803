/*
 * Keeps the wallet's recovery phrases and PIN-lock state in a SecretStore under fixed keys.
 * Mnemonics go in and out as SecretString. All other values pass as text through writeText and
 * readText, which convert with toSecretString and toQString. Each getter turns an absent key into
 * a default, for example zero attempts, no cooldown, or biometrics off.
 */
#include "storage/secure_storage_service.h"

#include "model/local_date_time.h"
#include "storage/secret_text.h"

namespace tesku {

namespace {

const QString pinHashKey = QStringLiteral("pin_hash");
const QString pinSaltKey = QStringLiteral("pin_salt");
const QString failedAttemptsKey = QStringLiteral("failed_attempts");
const QString cooldownUntilKey = QStringLiteral("cooldown_until");
const QString biometricEnabledKey = QStringLiteral("biometric_enabled");
const QString wipeOnFailedAttemptsKey = QStringLiteral("wipe_on_failed_attempts");

// For example the id "a1" is stored under "mnemonic_a1".
QString mnemonicKey(const QString& id)
{
    return QStringLiteral("mnemonic_") + id;
}

const QString trueText = QStringLiteral("true");
const QString falseText = QStringLiteral("false");

// Writes exactly the texts that isBiometricEnabled and isWipeOnFailedAttempts compare against.
QString flagText(bool value)
{
    return value ? trueText : falseText;
}

} // namespace

SecureStorageService::SecureStorageService(std::shared_ptr<SecretStore> store)
    : m_store(std::move(store))
{
}

QCoro::Task<void> SecureStorageService::saveMnemonic(QString id, SecretString mnemonic)
{
    QCoro::Task<void> writing = m_store->write(mnemonicKey(id), std::move(mnemonic));
    co_await std::move(writing);
}

QCoro::Task<std::optional<SecretString>> SecureStorageService::getMnemonic(QString id)
{
    QCoro::Task<std::optional<SecretString>> reading = m_store->read(mnemonicKey(id));
    co_return co_await std::move(reading);
}

QCoro::Task<void> SecureStorageService::deleteMnemonic(QString id)
{
    co_await m_store->remove(mnemonicKey(id));
}

QCoro::Task<void> SecureStorageService::deleteWallet(QString id)
{
    // A wallet's only stored secret here is its mnemonic, so deleting the wallet removes just that
    // key.
    co_await deleteMnemonic(std::move(id));
}

QCoro::Task<void> SecureStorageService::savePinHash(QString hash)
{
    co_await writeText(pinHashKey, std::move(hash));
}

QCoro::Task<std::optional<QString>> SecureStorageService::getPinHash()
{
    co_return co_await readText(pinHashKey);
}

QCoro::Task<void> SecureStorageService::saveSalt(QString salt)
{
    co_await writeText(pinSaltKey, std::move(salt));
}

QCoro::Task<std::optional<QString>> SecureStorageService::getSalt()
{
    co_return co_await readText(pinSaltKey);
}

QCoro::Task<void> SecureStorageService::saveFailedAttempts(int attempts)
{
    co_await writeText(failedAttemptsKey, QString::number(attempts));
}

QCoro::Task<int> SecureStorageService::getFailedAttempts()
{
    const auto text = co_await readText(failedAttemptsKey);
    // No stored count means no failed attempts yet.
    if (!text) {
        co_return 0;
    }
    bool ok = false;
    // Base 10 only: "3" gives 3, while "abc" sets ok to false and then reads as 0.
    const int attempts = text->toInt(&ok, 10);
    // A count below zero could only come from a damaged value; reading it as it is would grant
    // extra attempts before the wipe.
    co_return ok&& attempts > 0 ? attempts : 0;
}

QCoro::Task<void> SecureStorageService::saveCooldownUntil(std::optional<QDateTime> until)
{
    if (!until) {
        // Removing the key is how "no cooldown" is kept, so getCooldownUntil then returns
        // std::nullopt.
        co_await m_store->remove(cooldownUntilKey);
        co_return;
    }
    // In UTC with its zone designator: a deadline in local time moves when the time zone does.
    co_await writeText(cooldownUntilKey, until->toUTC().toString(Qt::ISODateWithMs));
}

QCoro::Task<std::optional<QDateTime>> SecureStorageService::getCooldownUntil()
{
    const auto text = co_await readText(cooldownUntilKey);
    if (!text) {
        co_return std::nullopt;
    }
    // Text that does not parse is treated like no cooldown at all.
    const auto until = LocalDateTime::parse(text->toStdString());
    if (!until) {
        co_return std::nullopt;
    }
    co_return until->toQDateTime();
}

QCoro::Task<void> SecureStorageService::setBiometricEnabled(bool enabled)
{
    co_await writeText(biometricEnabledKey, flagText(enabled));
}

QCoro::Task<bool> SecureStorageService::isBiometricEnabled()
{
    const auto text = co_await readText(biometricEnabledKey);
    // Biometrics count as on only for the exact text "true"; an absent or other value means off.
    co_return text == trueText;
}

QCoro::Task<void> SecureStorageService::setWipeOnFailedAttempts(bool enabled)
{
    co_await writeText(wipeOnFailedAttemptsKey, flagText(enabled));
}

QCoro::Task<bool> SecureStorageService::isWipeOnFailedAttempts()
{
    const auto text = co_await readText(wipeOnFailedAttemptsKey);
    // Wiping is on by default: it is off only for the exact text "false", so an absent or damaged
    // value keeps it on.
    co_return text != falseText;
}

QCoro::Task<void> SecureStorageService::deleteAll()
{
    // Removes every key of ours, mnemonics and PIN state alike.
    co_await m_store->removeAll();
}

QCoro::Task<void> SecureStorageService::writeText(QString key, QString text)
{
    // toSecretString wipes its own UTF-8 copy, but the QString passed in is left as it is.
    QCoro::Task<void> writing = m_store->write(std::move(key), toSecretString(text));
    co_await std::move(writing);
}

QCoro::Task<std::optional<QString>> SecureStorageService::readText(QString key)
{
    QCoro::Task<std::optional<SecretString>> reading = m_store->read(std::move(key));
    const std::optional<SecretString> secret = co_await std::move(reading);
    if (!secret) {
        co_return std::nullopt;
    }
    // The returned QString is a plain Qt copy that is never wiped.
    co_return toQString(*secret);
}

} // namespace tesku
