/*
 * Tests SecureStorageService against the real keyring, writing raw strings through the underlying
 * store and reading them back through the service's typed getters, and checking the raw text each
 * setter leaves. A table of cases pins each getter's default and how it treats malformed text;
 * readAsText turns every typed result into a string so all keys share one comparison. The fixture
 * builds the service over the KeyringTest store, whose schema belongs to this test alone.
 */
#include "storage/secure_storage_service.h"

#include "keyring_test.h"
#include "plain_text.h"

#include <functional>

namespace tesku {
namespace {

using testing::plainText;
using testing::runTask;

class SecureStorageServiceTest : public testing::KeyringTest {
protected:
    void SetUp() override
    {
        KeyringTest::SetUp();
        m_service = std::make_unique<SecureStorageService>(m_secrets);
    }

    // Reads a key straight from the keyring, past the service, to check the exact text a setter
    // wrote.
    std::optional<QString> raw(const char* key)
    {
        return plainText(runTask(m_secrets->read(QString::fromLatin1(key))));
    }

    std::unique_ptr<SecureStorageService> m_service;
};

// What a getter makes of what is stored under its key (nullptr: nothing is stored).
struct ReadCase {
    // Keyring key the row works on.
    const char* key;
    // Raw text written first, or nullptr to remove the key.
    const char* stored;
    // What readAsText must return afterwards.
    const char* read;
};

// Maps a key to its getter and renders the result: numbers in decimal, the date in ISO with
// milliseconds or "null", switches as "true" or "false", and "null" for an empty optional.
QString readAsText(SecureStorageService& service, const QString& key)
{
    using testing::runTask;
    if (key == QStringLiteral("failed_attempts")) {
        return QString::number(runTask(service.getFailedAttempts()));
    }
    if (key == QStringLiteral("cooldown_until")) {
        const auto until = runTask(service.getCooldownUntil());
        return until ? until->toString(Qt::ISODateWithMs) : QStringLiteral("null");
    }
    if (key == QStringLiteral("biometric_enabled")) {
        return runTask(service.isBiometricEnabled()) ? QStringLiteral("true") : QStringLiteral("false");
    }
    if (key == QStringLiteral("wipe_on_failed_attempts")) {
        return runTask(service.isWipeOnFailedAttempts()) ? QStringLiteral("true") : QStringLiteral("false");
    }
    if (key == QStringLiteral("pin_hash")) {
        return runTask(service.getPinHash()).value_or(QStringLiteral("null"));
    }
    if (key == QStringLiteral("pin_salt")) {
        return runTask(service.getSalt()).value_or(QStringLiteral("null"));
    }
    // Any other key is taken as "mnemonic_" and a wallet id; mid(9) drops those 9 characters, so
    // "mnemonic_42" reads wallet "42".
    return plainText(runTask(service.getMnemonic(key.mid(9)))).value_or(QStringLiteral("null"));
}

TEST_F(SecureStorageServiceTest, DefaultsAndDecodings)
{
    // failed_attempts falls back to 0 for "abc", "" and "-2"; a cooldown keeps milliseconds, so
    // ".123456" reads as ".123"; biometric_enabled reads "TRUE" and "" as false;
    // wipe_on_failed_attempts reads "False" and "" as true.
    const ReadCase cases[] = {
        { "failed_attempts", nullptr, "0" },
        { "failed_attempts", "3", "3" },
        { "failed_attempts", "abc", "0" },
        { "failed_attempts", "", "0" },
        { "failed_attempts", "-2", "0" },
        { "cooldown_until", nullptr, "null" },
        { "cooldown_until", "2025-03-01T14:05:09.123", "2025-03-01T14:05:09.123" },
        { "cooldown_until", "2025-03-01T14:05:09.123456", "2025-03-01T14:05:09.123" },
        { "cooldown_until", "word", "null" },
        { "biometric_enabled", nullptr, "false" },
        { "biometric_enabled", "true", "true" },
        { "biometric_enabled", "TRUE", "false" },
        { "biometric_enabled", "", "false" },
        { "wipe_on_failed_attempts", nullptr, "true" },
        { "wipe_on_failed_attempts", "false", "false" },
        { "wipe_on_failed_attempts", "False", "true" },
        { "wipe_on_failed_attempts", "", "true" },
        { "pin_hash", nullptr, "null" },
        { "pin_salt", nullptr, "null" },
        { "mnemonic_42", nullptr, "null" },
        { "mnemonic_42", "abandon ability", "abandon ability" },
    };
    for (const ReadCase& entry : cases) {
        const QString key = QString::fromLatin1(entry.key);
        // Rows share one keyring and repeat keys, so each row writes or removes its key first;
        // otherwise a value from the row before would decide the result.
        if (entry.stored != nullptr) {
            runTask(m_secrets->write(key, SecretString(entry.stored)));
        } else {
            runTask(m_secrets->remove(key));
        }
        EXPECT_EQ(readAsText(*m_service, key), QString::fromLatin1(entry.read))
            << entry.key << " holding " << (entry.stored != nullptr ? entry.stored : "nothing");
    }
}

TEST_F(SecureStorageServiceTest, EncodingsOfWrites)
{
    runTask(m_service->saveFailedAttempts(3));
    // A local time is given; the raw value is expected in UTC, ISO with milliseconds, so the
    // stored text depends on the machine's time zone.
    runTask(m_service->saveCooldownUntil(QDateTime(QDate(2025, 3, 1), QTime(14, 5, 9, 123), Qt::LocalTime)));
    runTask(m_service->setBiometricEnabled(true));
    runTask(m_service->setWipeOnFailedAttempts(false));
    runTask(m_service->saveMnemonic(QStringLiteral("42"), SecretString("abandon ability")));
    runTask(m_service->saveSalt(QStringLiteral("c2FsdA==")));
    runTask(m_service->savePinHash(QStringLiteral("aGFzaA==")));
    EXPECT_EQ(raw("failed_attempts"), QStringLiteral("3"));
    EXPECT_EQ(raw("cooldown_until"),
        QDateTime(QDate(2025, 3, 1), QTime(14, 5, 9, 123), Qt::LocalTime).toUTC().toString(Qt::ISODateWithMs));
    EXPECT_EQ(raw("biometric_enabled"), QStringLiteral("true"));
    EXPECT_EQ(raw("wipe_on_failed_attempts"), QStringLiteral("false"));
    EXPECT_EQ(raw("mnemonic_42"), QStringLiteral("abandon ability"));
    EXPECT_EQ(raw("pin_salt"), QStringLiteral("c2FsdA=="));
    EXPECT_EQ(raw("pin_hash"), QStringLiteral("aGFzaA=="));

    // Saving nullopt removes the key instead of writing an empty value, and the getter then gives
    // nullopt.
    runTask(m_service->saveCooldownUntil(std::nullopt));
    EXPECT_EQ(raw("cooldown_until"), std::nullopt);
    EXPECT_EQ(runTask(m_service->getCooldownUntil()), std::nullopt);
}

TEST_F(SecureStorageServiceTest, DeletingAWalletTouchesItsMnemonicAlone)
{
    runTask(m_service->saveMnemonic(QStringLiteral("1"), SecretString("one")));
    runTask(m_service->saveMnemonic(QStringLiteral("2"), SecretString("two")));
    runTask(m_service->savePinHash(QStringLiteral("hash")));
    runTask(m_service->deleteWallet(QStringLiteral("1")));
    // Deleting an id that was never stored does not throw; only mnemonic_1 goes, leaving wallet
    // 2's phrase and the PIN hash.
    runTask(m_service->deleteWallet(QStringLiteral("never stored")));
    EXPECT_EQ(plainText(runTask(m_service->getMnemonic(QStringLiteral("1")))), std::nullopt);
    EXPECT_EQ(plainText(runTask(m_service->getMnemonic(QStringLiteral("2")))), QStringLiteral("two"));
    EXPECT_EQ(runTask(m_service->getPinHash()), QStringLiteral("hash"));
}

TEST_F(SecureStorageServiceTest, AfterDeleteAllTheSwitchesReadTheirDefaults)
{
    runTask(m_service->setBiometricEnabled(true));
    runTask(m_service->setWipeOnFailedAttempts(false));
    // With the keys gone, the switches fall back to their defaults: biometrics off, wiping on.
    runTask(m_service->deleteAll());
    EXPECT_FALSE(runTask(m_service->isBiometricEnabled()));
    EXPECT_TRUE(runTask(m_service->isWipeOnFailedAttempts()));
}

} // namespace
} // namespace tesku
