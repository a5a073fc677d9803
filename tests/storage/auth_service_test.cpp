/*
 * Tests AuthService's PIN, lockout and biometric rules against a real keyring and a SQLite-backed
 * wallet repository. SetUp builds the storage service, the wallet repository and WalletStores,
 * then hands AuthService two lambdas: a wipe callback that counts its calls and erases every
 * store, and a clock that reads m_now, so a test moves time by assigning m_now. Assertions read
 * the keyring directly through raw() to check what was persisted, not only what the service
 * reports. Calling makeAuth again mid-test acts as a restart, so the new service must reload its
 * state from storage.
 */
#include "storage/auth_service.h"

#include "core/error.h"
#include "in_memory_secret_store.h"
#include "keyring_test.h"
#include "plain_text.h"
#include "scripted_biometrics.h"
#include "storage/sqlite_box_store.h"
#include "storage/wallet_repository.h"
#include "storage/wallet_stores.h"

#include <QTemporaryDir>
#include <QTimer>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <vector>

namespace tesku {
namespace {

using testing::runTask;
using testing::ScriptedBiometrics;

const QString rightPin = QStringLiteral("739184");
const QString wrongPin = QStringLiteral("000000");

// An AuthService over the real keyring, erasing the wallets' box in a real SQLite file with
// it, and a clock the test moves by hand.
class AuthServiceTest : public testing::KeyringTest {
protected:
    void SetUp() override
    {
        KeyringTest::SetUp();
        // Order matters: the storage service comes first, then the repository, then WalletStores
        // built from both, and last the service, whose wipe callback reaches m_stores.
        m_storage = std::make_shared<SecureStorageService>(m_secrets);
        // runTask blocks until the store is open in the temporary directory; init must finish
        // before any wallet call.
        m_wallets = std::make_shared<WalletRepository>(runTask(SqliteBoxStore::open(m_directory.path())));
        runTask(m_wallets->init());
        m_stores = std::make_shared<WalletStores>(m_storage, m_wallets);
        m_auth = makeAuth();
    }

    std::unique_ptr<AuthService> makeAuth()
    {
        // The wipe callback counts a call before awaiting eraseAll, so m_wipes records the call
        // even if erasing throws. The clock lambda captures this rather than a copy, so later
        // changes to m_now reach the service.
        return std::make_unique<AuthService>(
            m_storage, m_biometrics,
            [this]() -> QCoro::Task<void> {
                ++m_wipes;
                co_await m_stores->eraseAll();
            },
            [this]() { return m_now; });
    }

    void enterWrong(int times)
    {
        for (int attempt = 0; attempt < times; ++attempt) {
            EXPECT_FALSE(runTask(m_auth->verifyPin(wrongPin)));
        }
    }

    // Reads a key straight from the secret store, bypassing the service; gives nullopt when the
    // key is absent.
    std::optional<QString> raw(const char* key)
    {
        return testing::plainText(runTask(m_secrets->read(QString::fromLatin1(key))));
    }

    QTemporaryDir m_directory;
    std::shared_ptr<SecureStorageService> m_storage;
    std::shared_ptr<WalletRepository> m_wallets;
    std::shared_ptr<WalletStores> m_stores;
    std::shared_ptr<ScriptedBiometrics> m_biometrics = std::make_shared<ScriptedBiometrics>();
    // A local time with milliseconds, so the stored deadline must convert it to UTC and keep the
    // milliseconds.
    QDateTime m_now = QDateTime(QDate(2025, 3, 1), QTime(14, 5, 9, 123), Qt::LocalTime);
    int m_wipes = 0;
    std::unique_ptr<AuthService> m_auth;
};

// Three misses must be persisted as "3". A right PIN then resets the count in memory and in
// storage, and it removes the cooldown key entirely.
TEST_F(AuthServiceTest, RightPinAfterWrongOnesResetsTheCount)
{
    runTask(m_auth->createPin(rightPin));
    enterWrong(3);
    EXPECT_EQ(m_auth->failedAttempts(), 3);
    EXPECT_EQ(raw("failed_attempts"), QStringLiteral("3"));
    EXPECT_TRUE(runTask(m_auth->verifyPin(rightPin)));
    EXPECT_EQ(m_auth->failedAttempts(), 0);
    EXPECT_EQ(raw("failed_attempts"), QStringLiteral("0"));
    EXPECT_EQ(raw("cooldown_until"), std::nullopt);
}

// The wipe is on unless turned off. Four misses wipe nothing and the fifth wipes once. Afterwards
// every keyring key is gone, even the wipe setting itself, and the wallets and active wallet are
// cleared. No PIN is set, so even the right one fails.
TEST_F(AuthServiceTest, TheFifthWrongPinWipesEverythingByDefault)
{
    runTask(m_wallets->createWallet(WalletModel(QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("tesku1a"))));
    runTask(m_wallets->setActiveWallet(QStringLiteral("1")));
    runTask(m_storage->saveMnemonic(QStringLiteral("1"), SecretString("abandon ability")));
    runTask(m_storage->setBiometricEnabled(true));
    runTask(m_auth->createPin(rightPin));
    enterWrong(4);
    EXPECT_EQ(m_wipes, 0);
    enterWrong(1);

    EXPECT_EQ(m_wipes, 1);
    for (const char* key : { "mnemonic_1", "pin_hash", "pin_salt", "failed_attempts", "cooldown_until",
             "biometric_enabled", "wipe_on_failed_attempts" }) {
        EXPECT_EQ(raw(key), std::nullopt) << key;
    }
    EXPECT_TRUE(m_wallets->getWallets().empty());
    EXPECT_EQ(m_wallets->getActiveWalletId(), std::nullopt);
    EXPECT_FALSE(runTask(m_auth->isPinSet()));
    EXPECT_EQ(m_auth->failedAttempts(), 0);
    EXPECT_FALSE(runTask(m_auth->verifyPin(rightPin)));
}

TEST_F(AuthServiceTest, WithTheWipeOffFiveWrongPinsBlockEvenTheRightOneFor30Seconds)
{
    runTask(m_storage->setWipeOnFailedAttempts(false));
    runTask(m_auth->createPin(rightPin));
    enterWrong(5);
    EXPECT_EQ(m_wipes, 0);
    EXPECT_EQ(m_auth->failedAttempts(), 5);
    // The deadline is m_now plus 30 s, written in UTC ISO form with milliseconds, e.g. local
    // 14:05:09.123 plus 30 s.
    EXPECT_EQ(raw("cooldown_until"), m_now.addSecs(30).toUTC().toString(Qt::ISODateWithMs));
    EXPECT_TRUE(raw("cooldown_until")->endsWith(u'Z')) << "kept in UTC";

    m_now = m_now.addMSecs(1);
    // After 1 ms, 29.999 s remain, and the service reports 29, so the remaining time is rounded
    // down.
    EXPECT_EQ(m_auth->remainingCooldownSeconds(), 29);
    // A right PIN during the cooldown is refused and is not counted as a miss.
    EXPECT_FALSE(runTask(m_auth->verifyPin(rightPin)));
    EXPECT_EQ(m_auth->failedAttempts(), 5);

    // A restart reads the deadline back, and it still blocks.
    m_auth = makeAuth();
    EXPECT_FALSE(runTask(m_auth->verifyPin(rightPin)));
    EXPECT_EQ(m_auth->remainingCooldownSeconds(), 29);

    // The clock is now 30.001 s past the moment the deadline was set, so the cooldown is over.
    m_now = m_now.addSecs(30);
    EXPECT_EQ(m_auth->remainingCooldownSeconds(), 0);
    EXPECT_TRUE(runTask(m_auth->verifyPin(rightPin)));
    EXPECT_EQ(raw("cooldown_until"), std::nullopt);

    // Each further run of five earns the same 30 seconds; four alone earn nothing.
    enterWrong(4);
    // The success cleared the count, so four new misses read as 4 and start no cooldown.
    EXPECT_EQ(m_auth->failedAttempts(), 4);
    EXPECT_EQ(m_auth->remainingCooldownSeconds(), 0);
    enterWrong(1);
    EXPECT_EQ(m_auth->remainingCooldownSeconds(), 30);
}

// Awaits the tasks in list order and returns their answers in that same order.
QCoro::Task<std::vector<bool>> answersOf(std::vector<QCoro::Task<bool>> checks)
{
    std::vector<bool> answers;
    for (QCoro::Task<bool>& check : checks) {
        const bool answer = co_await std::move(check);
        answers.push_back(answer);
    }
    co_return answers;
}

TEST_F(AuthServiceTest, ABurstOfChecksCannotOutrunTheCooldown)
{
    runTask(m_storage->setWipeOnFailedAttempts(false));
    runTask(m_auth->createPin(rightPin));
    // All started before any ends, as a field that takes digits during a check would.
    std::vector<QCoro::Task<bool>> checks;
    // Ten wrong checks and one right check are all created before runTask awaits any of them.
    for (int attempt = 0; attempt < 10; ++attempt) {
        checks.push_back(m_auth->verifyPin(wrongPin));
    }
    checks.push_back(m_auth->verifyPin(rightPin));
    const std::vector<bool> answers = runTask(answersOf(std::move(checks)));
    EXPECT_EQ(std::count(answers.begin(), answers.end(), true), 0);
    // Ten misses leave the count at maxFailedAttempts and the stored value at "5", so checks
    // arriving during the cooldown are refused without being counted.
    EXPECT_EQ(m_auth->failedAttempts(), AuthService::maxFailedAttempts);
    EXPECT_EQ(m_auth->remainingCooldownSeconds(), 30);
    EXPECT_EQ(raw("failed_attempts"), QStringLiteral("5"));
}

TEST_F(AuthServiceTest, NoClockOrStoredDeadlineLengthensTheCooldown)
{
    runTask(m_storage->setWipeOnFailedAttempts(false));
    runTask(m_auth->createPin(rightPin));
    enterWrong(5);
    m_now = m_now.addSecs(-3600);
    // Moving the clock back an hour would put the deadline 3630 s away, but the wait reported
    // stays at 30 s.
    EXPECT_EQ(m_auth->remainingCooldownSeconds(), 30) << "the clock set back an hour";
    EXPECT_FALSE(runTask(m_auth->verifyPin(rightPin)));
    m_now = m_now.addSecs(31);
    // The clock still reads almost an hour before the stored deadline, yet the right PIN passes:
    // the wait never exceeds 30 s.
    EXPECT_TRUE(runTask(m_auth->verifyPin(rightPin)));

    // A deadline written far ahead (an edited keyring) still ends 30 seconds from now.
    enterWrong(5);
    // Overwrites the service's deadline with one ten years ahead; makeAuth then reloads it from
    // storage.
    runTask(m_storage->saveCooldownUntil(m_now.addYears(10)));
    m_auth = makeAuth();
    EXPECT_FALSE(runTask(m_auth->verifyPin(rightPin)));
    EXPECT_EQ(m_auth->remainingCooldownSeconds(), 30);
    m_now = m_now.addSecs(31);
    EXPECT_TRUE(runTask(m_auth->verifyPin(rightPin)));
}

// A wrong current PIN in changePin counts as a miss and leaves the salt and hash untouched. Once
// the right current PIN succeeds, only the new PIN verifies.
TEST_F(AuthServiceTest, AWrongCurrentPinCountsAndChangesNothing)
{
    runTask(m_auth->createPin(rightPin));
    const auto salt = raw("pin_salt");
    const auto hash = raw("pin_hash");
    EXPECT_FALSE(runTask(m_auth->changePin(wrongPin, QStringLiteral("111111"))));
    EXPECT_EQ(m_auth->failedAttempts(), 1);
    EXPECT_EQ(raw("pin_salt"), salt);
    EXPECT_EQ(raw("pin_hash"), hash);

    EXPECT_TRUE(runTask(m_auth->changePin(rightPin, QStringLiteral("111111"))));
    EXPECT_FALSE(runTask(m_auth->verifyPin(rightPin)));
    EXPECT_TRUE(runTask(m_auth->verifyPin(QStringLiteral("111111"))));
}

// Creating the same PIN twice must still change both the salt and the hash. 32 bytes in base64
// take ceil(32/3)·4 = 44 characters, for the salt and the hash alike.
TEST_F(AuthServiceTest, EveryPinGetsAFreshSaltAndA44CharacterHash)
{
    runTask(m_auth->createPin(rightPin));
    const auto firstSalt = raw("pin_salt");
    const auto firstHash = raw("pin_hash");
    runTask(m_auth->createPin(rightPin));
    ASSERT_TRUE(firstSalt && firstHash);
    EXPECT_NE(raw("pin_salt"), firstSalt);
    EXPECT_NE(raw("pin_hash"), firstHash);
    EXPECT_EQ(firstSalt->size(), 44);
    EXPECT_EQ(firstHash->size(), 44);
    EXPECT_EQ(QByteArray::fromBase64(firstSalt->toLatin1()).size(), 32);
    EXPECT_TRUE(runTask(m_auth->verifyPin(rightPin)));
}

// With no PIN set, a check fails without ever writing a failed_attempts key.
TEST_F(AuthServiceTest, WithoutAPinEveryPinIsWrongAndNothingIsCounted)
{
    EXPECT_FALSE(runTask(m_auth->isPinSet()));
    EXPECT_FALSE(runTask(m_auth->verifyPin(rightPin)));
    EXPECT_EQ(m_auth->failedAttempts(), 0);
    EXPECT_EQ(raw("failed_attempts"), std::nullopt);
}

TEST_F(AuthServiceTest, ThePbkdf2HashMatchesAKnownAnswer)
{
    // The stored hash is made here by OpenSSL's own PBKDF2, apart from the service's.
    const QString salt = QString::fromLatin1(QByteArray(32, '\0').toBase64());
    runTask(m_storage->saveSalt(salt));
    std::array<unsigned char, 32> expected {};
    const QByteArray password = rightPin.toUtf8();
    const QByteArray saltBytes(32, '\0');
    // These are the parameters the service must share: the UTF-8 bytes of the PIN, the decoded
    // 32-byte salt, 100,000 iterations of HMAC-SHA256, and a 32-byte key. OpenSSL returns 1 on
    // success.
    ASSERT_EQ(PKCS5_PBKDF2_HMAC(password.constData(), static_cast<int>(password.size()),
                  reinterpret_cast<const unsigned char*>(saltBytes.constData()), 32, 100'000, EVP_sha256(),
                  static_cast<int>(expected.size()), expected.data()),
        1);
    runTask(m_storage->savePinHash(
        QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(expected.data()), expected.size()).toBase64())));
    // A pass here shows the service derives the same bytes from the stored salt and compares them
    // with the stored hash.
    EXPECT_TRUE(runTask(m_auth->verifyPin(rightPin)));
}

TEST_F(AuthServiceTest, BiometricFailuresReadAsFalse)
{
    EXPECT_TRUE(runTask(m_auth->isBiometricAvailable()));
    // With fails set, both the availability check and authentication answer false instead of
    // throwing.
    m_biometrics->fails = true;
    EXPECT_FALSE(runTask(m_auth->isBiometricAvailable()));
    EXPECT_FALSE(runTask(m_auth->authenticateBiometric()));
}

// With a store that answers at once, the only wait in verifyPin is the hashing: the event
// loop turning meanwhile shows the hash is computed off the event loop's thread.
TEST(AuthServiceHashing, TheEventLoopKeepsTurningWhileAPinIsHashed)
{
    // The in-memory secret store answers at once, so any suspension in verifyPin comes from the
    // hashing.
    auto storage = std::make_shared<SecureStorageService>(std::make_shared<testing::InMemorySecretStore>());
    const auto noWipe = []() -> QCoro::Task<void> {
        ADD_FAILURE() << "nothing here may erase";
        co_return;
    };
    // No clock argument is given here, and the wipe callback fails the test if it is ever called.
    AuthService auth(storage, std::make_shared<ScriptedBiometrics>(), noWipe);
    runTask(auth.createPin(rightPin));

    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks]() { ++ticks; });
    // A zero-interval timer fires each time the event loop turns, so ticks counts loop passes made
    // while runTask waits on verifyPin.
    ticker.start(0);
    EXPECT_TRUE(runTask(auth.verifyPin(rightPin)));
    ticker.stop();
    EXPECT_GT(ticks, 3);
}

} // namespace
} // namespace tesku
