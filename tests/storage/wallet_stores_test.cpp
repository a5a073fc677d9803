/*
 * Tests that a wallet change spread over two stores, the keyring (phrases and PIN hash) and a
 * SQLite box store (wallet records), is settled by finishInterrupted at the next start. A child
 * process makes the change and is killed after its keyring step. reopen then reads the records
 * afresh from the file, as a start does. A new WalletStores over the same two stores then finishes
 * an erase or undoes an import, and a finished import is left whole.
 */
#include "storage/wallet_stores.h"

#include "core/error.h"
#include "keyring_test.h"
#include "plain_text.h"
#include "storage/sqlite_box_store.h"

#include <QProcess>
#include <QTemporaryDir>

namespace tesku {
namespace {

using testing::runTask;

// The phrase the tests compare against; the import test expects the child's cut-short add to have
// stored it under id 7.
const QString phrase = QStringLiteral("abandon ability");

// The wallets' two stores for real: the keyring of scripts/with-keyring and a SQLite file.
class WalletStoresTest : public testing::KeyringTest {
protected:
    void SetUp() override
    {
        KeyringTest::SetUp();
        // KeyringTest::SetUp must run first so that m_secrets exists before the storage service
        // wraps it.
        m_storage = std::make_shared<SecureStorageService>(m_secrets);
        reopen();
    }

    /// Reads the box store afresh from its file, as a start does.
    void reopen()
    {
        // A new repository each time throws away whatever the old one held in memory, so init sees
        // only what reached the file.
        m_records = std::make_shared<WalletRepository>(runTask(SqliteBoxStore::open(m_directory.path())));
        runTask(m_records->init());
    }

    // Every WalletStores is built over the same two shared stores, so a later one sees all that an
    // earlier one wrote.
    [[nodiscard]] WalletStores stores() const { return { m_storage, m_records }; }

    /// Runs `change` in a child process that is killed right after its keyring step.
    void killBetweenTheStores(const char* change)
    {
        QProcess child;
        // The child gets the store directory, the keyring schema and the name of the change to
        // make.
        child.start(QStringLiteral(TESKU_WALLET_CHANGE_CHILD),
            { m_directory.path(), QString::fromStdString(m_schema), QString::fromLatin1(change) });
        ASSERT_TRUE(child.waitForFinished(60'000));
        // Any exit other than a crash means the child was not cut short between the stores; its
        // stderr is shown to explain why.
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardError().toStdString();
        reopen();
    }

    // Gives nothing when the keyring holds no phrase under `id`.
    std::optional<QString> mnemonicOf(const char* id)
    {
        return testing::plainText(runTask(m_storage->getMnemonic(QString::fromLatin1(id))));
    }

    QTemporaryDir m_directory;
    std::shared_ptr<SecureStorageService> m_storage;
    std::shared_ptr<WalletRepository> m_records;
};

TEST_F(WalletStoresTest, AnEraseCutShortBetweenTheStoresIsFinishedAtTheNextStart)
{
    const WalletModel wallet(QStringLiteral("1"), QStringLiteral("Kept"), QStringLiteral("tesku1kept"));
    WalletStores before = stores();
    runTask(before.add(wallet, SecretString(phrase.toStdString())));
    // The PIN hash is saved so that its absence after the kill shows the erase's keyring step ran.
    runTask(m_storage->savePinHash(QStringLiteral("aGFzaA==")));

    killBetweenTheStores("erase");
    ASSERT_EQ(runTask(m_storage->getPinHash()), std::nullopt) << "the keyring step landed";
    ASSERT_EQ(m_records->getWallets().size(), 1U) << "the records' step did not";

    WalletStores atStart = stores();
    // Finishing the erase empties the records and clears the wipe-started mark.
    runTask(atStart.finishInterrupted());
    EXPECT_TRUE(m_records->getWallets().empty());
    EXPECT_FALSE(m_records->isWipeStarted());
}

TEST_F(WalletStoresTest, AnImportCutShortBetweenTheStoresLeavesNoPhraseBehind)
{
    killBetweenTheStores("add");
    ASSERT_EQ(mnemonicOf("7"), phrase) << "the phrase went first";
    ASSERT_FALSE(m_records->hasRecord(QStringLiteral("7")));

    WalletStores atStart = stores();
    // Undoing the import removes its phrase and its started-import mark, and adds no record.
    runTask(atStart.finishInterrupted());
    EXPECT_EQ(mnemonicOf("7"), std::nullopt);
    EXPECT_EQ(m_records->startedImport(), std::nullopt);
    EXPECT_TRUE(m_records->getWallets().empty());
}

TEST_F(WalletStoresTest, AFinishedImportKeepsBothHalvesAndOnlyItsOwnPhraseIsEverRemoved)
{
    WalletStores adding = stores();
    runTask(adding.add(
        WalletModel(QStringLiteral("1"), QStringLiteral("Whole"), QStringLiteral("tesku1whole")), SecretString("one")));
    // A phrase with no record that no import of ours left behind is nobody's to remove.
    runTask(m_storage->saveMnemonic(QStringLiteral("2"), SecretString("two")));
    // Reopened so that finishInterrupted works from the records on file, as at a start.
    reopen();

    WalletStores atStart = stores();
    runTask(atStart.finishInterrupted());
    EXPECT_EQ(mnemonicOf("1"), QStringLiteral("one"));
    EXPECT_EQ(mnemonicOf("2"), QStringLiteral("two"));
    ASSERT_EQ(m_records->getWallets().size(), 1U);
    EXPECT_EQ(m_records->getWallets().front().name(), QStringLiteral("Whole"));
}

} // namespace
} // namespace tesku
