/*
 * Tests WalletRepository over a real SQLite box store in a temporary directory, reopening after
 * each change so results come from disk. Wallets are listed oldest first by creation time, and the
 * active id stays valid when its wallet is deleted. A parameterized suite covers which wallet
 * becomes active after a delete, and a damaged entry written straight into the "wallets" box
 * checks that reads skip it and report it once without printing its value.
 */
#include "storage/wallet_repository.h"

#include "run_task.h"
#include "storage/sqlite_box_store.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tesku {
namespace {

using testing::runTask;

// A repository over a real SQLite file; reopen() reads it back as the next run would.
class WalletRepositoryTest : public ::testing::Test {
protected:
    void SetUp() override { reopen(); }

    void reopen()
    {
        m_repository = std::make_unique<WalletRepository>(runTask(SqliteBoxStore::open(m_directory.path())));
        runTask(m_repository->init());
    }

    // Wallet `id`, created `second` seconds into the day.
    static WalletModel wallet(const char* id, const char* name, int second)
    {
        // The address is "tesku1" plus the id and creation is 10:00:<second> local time on a fixed
        // day, so wallet("2", "B", 2) is one second newer than wallet("1", "A", 1).
        return WalletModel(QString::fromLatin1(id), QString::fromLatin1(name),
            QStringLiteral("tesku1") + QString::fromLatin1(id),
            LocalDateTime::fromQDateTime(QDateTime(QDate(2025, 3, 1), QTime(10, 0, second), Qt::LocalTime)));
    }

    // Creates wallets in the order given, which in most tests differs from the order of their
    // creation times.
    void add(std::initializer_list<WalletModel> wallets)
    {
        for (const WalletModel& model : wallets) {
            runTask(m_repository->createWallet(model));
        }
    }

    QStringList listedIds()
    {
        QStringList ids;
        for (const WalletModel& model : m_repository->getWallets()) {
            ids.append(model.id());
        }
        return ids;
    }

    QTemporaryDir m_directory;
    std::unique_ptr<WalletRepository> m_repository;
};

// Before any write, the reads give empty results, not errors.
TEST_F(WalletRepositoryTest, AnEmptyBoxHasNoWalletsAndNoActiveId)
{
    EXPECT_TRUE(m_repository->getWallets().empty());
    EXPECT_EQ(m_repository->getActiveWalletId(), std::nullopt);
    EXPECT_EQ(m_repository->getWallet(QStringLiteral("1")), std::nullopt);
}

TEST_F(WalletRepositoryTest, ListsOldestFirstWhateverTheIdsOrNames)
{
    // Ids and names are both out of time order, so only the creation second yields 300, 100, 200.
    add({ wallet("300", "B", 1), wallet("100", "A", 2), wallet("200", "C", 3) });
    runTask(m_repository->setActiveWallet(QStringLiteral("100")));
    reopen();
    EXPECT_EQ(listedIds(), (QStringList { QStringLiteral("300"), QStringLiteral("100"), QStringLiteral("200") }));
    // Comparing the whole model shows name, address and creation time all survived the reload.
    EXPECT_EQ(m_repository->getWallet(QStringLiteral("100")), wallet("100", "A", 2));
}

struct DeleteCase {
    const char* name;
    const char* active;
    const char* deleted;
    // Id expected to be active after reopening, or nullopt.
    std::optional<QString> activeAfter;
};

class WalletDeletion : public WalletRepositoryTest, public ::testing::WithParamInterface<DeleteCase> { };

TEST_P(WalletDeletion, KeepsTheActiveIdRight)
{
    // Created in the order 3, 1, 2, but their times make the oldest-first order 1, 2, 3.
    add({ wallet("3", "C", 3), wallet("1", "A", 1), wallet("2", "B", 2) });
    runTask(m_repository->setActiveWallet(QString::fromLatin1(GetParam().active)));
    runTask(m_repository->deleteWallet(QString::fromLatin1(GetParam().deleted)));
    reopen();
    EXPECT_EQ(m_repository->getActiveWalletId(), GetParam().activeAfter);
    EXPECT_FALSE(listedIds().contains(QString::fromLatin1(GetParam().deleted)));
    EXPECT_EQ(listedIds().size(), 2);
}

// Deleting active "1" makes "2" active and deleting active "2" makes "1" active, the oldest left
// in both cases; deleting "1" while "3" is active keeps "3". The name field becomes the test name.
INSTANTIATE_TEST_SUITE_P(Cases, WalletDeletion,
    ::testing::Values(DeleteCase { "ActiveMakesTheOldestRemainingActive", "1", "1", QStringLiteral("2") },
        DeleteCase { "ActiveInTheMiddle", "2", "2", QStringLiteral("1") },
        DeleteCase { "NotActiveLeavesTheActiveId", "3", "1", QStringLiteral("3") }),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(WalletRepositoryTest, DeletingTheLastWalletLeavesAnEmptyBox)
{
    add({ wallet("1", "A", 1) });
    runTask(m_repository->setActiveWallet(QStringLiteral("1")));
    // Deleting the only wallet, which is also active, leaves no active id instead of one that
    // names nothing.
    runTask(m_repository->deleteWallet(QStringLiteral("1")));
    reopen();
    EXPECT_TRUE(m_repository->getWallets().empty());
    EXPECT_EQ(m_repository->getActiveWalletId(), std::nullopt);
}

TEST_F(WalletRepositoryTest, RenameKeepsEverythingElseAndTheOrder)
{
    add({ wallet("1", "A", 1), wallet("2", "B", 2) });
    runTask(m_repository->renameWallet(QStringLiteral("1"), QStringLiteral("Savings")));
    // Renaming an unknown id neither throws nor creates a wallet.
    runTask(m_repository->renameWallet(QStringLiteral("404"), QStringLiteral("Nobody")));
    reopen();
    // Only the name changes; the creation time, and with it the list position, is kept.
    EXPECT_EQ(m_repository->getWallet(QStringLiteral("1")), wallet("1", "Savings", 1));
    EXPECT_EQ(listedIds(), (QStringList { QStringLiteral("1"), QStringLiteral("2") }));
    EXPECT_EQ(m_repository->getWallet(QStringLiteral("404")), std::nullopt);
}

TEST_F(WalletRepositoryTest, ClearAllEmptiesTheBox)
{
    add({ wallet("1", "A", 1), wallet("2", "B", 2) });
    runTask(m_repository->setActiveWallet(QStringLiteral("2")));
    // clearAll removes the active id as well as the wallets.
    runTask(m_repository->clearAll());
    reopen();
    EXPECT_TRUE(m_repository->getWallets().empty());
    EXPECT_EQ(m_repository->getActiveWalletId(), std::nullopt);
}

TEST_F(WalletRepositoryTest, ADamagedRecordIsSkippedAndReportedOnce)
{
    add({ wallet("1", "A", 1), wallet("3", "C", 3) });
    // A second store writes cut-off JSON under key "2", between the valid "1" and "3".
    auto box = runTask(runTask(SqliteBoxStore::open(m_directory.path()))->openBox(QStringLiteral("wallets")));
    runTask(box->put(QStringLiteral("2"), QStringLiteral("{\"id\":\"2\",\"name\":")));
    reopen();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(listedIds(), (QStringList { QStringLiteral("1"), QStringLiteral("3") }));
    // Three reads meet the damaged entry, yet the report must name it once and never print the
    // cut-off value.
    EXPECT_EQ(listedIds().size(), 2);
    EXPECT_EQ(m_repository->getWallet(QStringLiteral("2")), std::nullopt);
    const std::string report = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("\"2\""), std::string::npos) << report;
    EXPECT_EQ(report.find("\"2\"", report.find("\"2\"") + 1), std::string::npos) << report;
    EXPECT_EQ(report.find("\"name\":"), std::string::npos) << "the value itself is never printed";
}

} // namespace
} // namespace tesku
