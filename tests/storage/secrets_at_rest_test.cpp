/*
 * Creates two wallets and a PIN through the real storage stack, with SQLite boxes for records and
 * the test keyring for secrets, then scans every file under the data directory for the secrets.
 * The forbidden list holds the phrase, its BIP-39 seed in hex and Base64, the PIN, the stored PIN
 * hash and every run of four consecutive words. Each .sqlite3 file must also show the public
 * address, proving the scan reads the records as stored.
 */
#include "core/crypto/pbkdf2.h"
#include "core/encoding.h"
#include "keyring_test.h"
#include "plain_text.h"
#include "scripted_biometrics.h"
#include "storage/auth_service.h"
#include "storage/sqlite_box_store.h"
#include "storage/wallet_repository.h"
#include "storage/wallet_stores.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <array>

namespace tesku {
namespace {

using testing::plainText;
using testing::runTask;

const QString canaryMnemonic
    = QStringLiteral("zebra quantum walnut galaxy orchid velvet summit harbor lantern fossil cactus meadow "
                     "pioneer ribbon thunder anchor crystal dolphin ember falcon glacier hazard ivory jungle");
const QString canaryPin = QStringLiteral("482916");

class SecretsAtRestTest : public testing::KeyringTest { };

// After wallets and a PIN are made, nothing in the data directory holds the phrase (whole
// or any 4 words in a row), the seed, the PIN or its hash.
TEST_F(SecretsAtRestTest, NoSecretLandsInTheDataDirectory)
{
    QTemporaryDir root;
    const QString dataDirectory = root.filePath(QStringLiteral("tesku-wallet-devnet"));
    {
        auto storage = std::make_shared<SecureStorageService>(m_secrets);
        auto wallets = std::make_shared<WalletRepository>(runTask(SqliteBoxStore::open(dataDirectory)));
        runTask(wallets->init());
        for (const char* id : { "1740837909123", "1740837909456" }) {
            runTask(wallets->createWallet(WalletModel(QString::fromLatin1(id), QStringLiteral("My Wallet"),
                QStringLiteral("tesku1w508d6qejxtdg4y5r3zarvary0c5xw7k0upflu"))));
            runTask(storage->saveMnemonic(QString::fromLatin1(id), toSecretString(canaryMnemonic)));
            runTask(wallets->setActiveWallet(QString::fromLatin1(id)));
        }
        auto stores = std::make_shared<WalletStores>(storage, wallets);
        AuthService auth(storage, std::make_shared<testing::ScriptedBiometrics>(),
            [stores]() -> QCoro::Task<void> { return stores->eraseAll(); });
        runTask(auth.createPin(canaryPin));
        // A wrong PIN and then the right one, so the failed-attempt path has run as well as PIN
        // creation before the scan.
        EXPECT_FALSE(runTask(auth.verifyPin(QStringLiteral("000000"))));
        EXPECT_TRUE(runTask(auth.verifyPin(canaryPin)));
    }

    const QByteArray phrase = canaryMnemonic.toUtf8();
    std::array<std::uint8_t, 64> seed {};
    // The seed is PBKDF2-HMAC-SHA512 of the phrase with the 8-byte salt "mnemonic" and 2048 rounds
    // into 64 bytes, the BIP-39 derivation with an empty passphrase.
    pbkdf2::hmacSha512(
        { reinterpret_cast<const std::uint8_t*>(phrase.constData()), static_cast<std::size_t>(phrase.size()) },
        { reinterpret_cast<const std::uint8_t*>("mnemonic"), 8 }, 2048, seed);
    std::vector<QByteArray> forbidden { phrase, QByteArray::fromStdString(toHex(seed)),
        QByteArray::fromStdString(toBase64(seed)), canaryPin.toUtf8(),
        plainText(runTask(m_secrets->read(QStringLiteral("pin_hash")))).value_or(QString()).toUtf8() };
    const QStringList words = canaryMnemonic.split(QLatin1Char(' '));
    // For the 24 canary words, first runs from 0 to 20, adding 21 four-word windows.
    for (qsizetype first = 0; first + 4 <= words.size(); ++first) {
        forbidden.push_back(words.mid(first, 4).join(QLatin1Char(' ')).toUtf8());
    }
    // An empty pattern would be found in every file, so the last window must hold text.
    ASSERT_FALSE(forbidden.back().isEmpty());

    int files = 0;
    // Files starting with a dot and files in subdirectories are scanned too.
    QDirIterator entries(dataDirectory, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        QFile file(entries.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray contents = file.readAll();
        ++files;
        for (const QByteArray& secret : forbidden) {
            EXPECT_FALSE(contents.contains(secret))
                << file.fileName().toStdString() << " holds a secret of " << secret.size() << " bytes";
        }
        // Empty files and files not ending in .sqlite3 are exempt from the address check.
        EXPECT_TRUE(contents.contains("tesku1w508d6qejxtdg4y5r3zarvary0c5xw7k0upflu") || contents.isEmpty()
            || !file.fileName().endsWith(QLatin1String(".sqlite3")))
            << "the search must see the public records it is looking through";
    }
    // At least one file must exist, or the scan would pass with nothing read.
    EXPECT_GT(files, 0);
}

} // namespace
} // namespace tesku
