/*
 * Tests TxRecordRepository over a real SQLite box store in a temporary directory; reopen() builds
 * a new store and repository on the same directory and runs init, so every check reads what a
 * restart would. Records come back ordered by createdAt, are kept under their txhash, and entries
 * that fail to decode are dropped.
 */
#include "storage/tx_record_repository.h"

#include "run_task.h"
#include "storage/sqlite_box_store.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tesku {
namespace {

using testing::runTask;

// Every record carries extreme values: an amount too large for 64 bits held as text, the largest
// 64-bit sequence, a negative code and a log with quotes and a non-ASCII letter, so a lossy
// encoding of any field shows as a mismatch.
TxRecord record(const char* txhash, int second, TxStatus status)
{
    return TxRecord { .txhash = QString::fromLatin1(txhash),
        .signer = QStringLiteral("tesku1signer"),
        .kind = TxKind::send,
        .counterparty = QStringLiteral("tesku1recipient"),
        .amountNtesku = QStringLiteral("18446744073709551616000"),
        .sequence = 18'446'744'073'709'551'615ULL,
        .status = status,
        .code = -5,
        .log = QStringLiteral("insufficient funds: \"ü\""),
        .createdAt = QDateTime(QDate(2026, 12, 17), QTime(4, 0, second, 250), Qt::UTC) };
}

// Records over a real SQLite file; reopen() reads them back as the next run would.
class TxRecordRepositoryTest : public ::testing::Test {
protected:
    void SetUp() override { reopen(); }

    void reopen()
    {
        m_repository = std::make_unique<TxRecordRepository>(runTask(SqliteBoxStore::open(m_directory.path())));
        runTask(m_repository->init());
    }

    QTemporaryDir m_directory;
    std::unique_ptr<TxRecordRepository> m_repository;
};

TEST_F(TxRecordRepositoryTest, EveryFieldSurvivesARestartOldestFirst)
{
    // "BB" at second 9 is saved before "CC" at second 1, yet the reload lists CC first: order
    // follows createdAt, not save order or hash.
    const TxRecord later = record("BB", 9, TxStatus::unknown);
    TxRecord earlier = record("CC", 1, TxStatus::broadcasting);
    earlier.kind = TxKind::withdraw;
    runTask(m_repository->save(later));
    runTask(m_repository->save(earlier));
    reopen();
    EXPECT_EQ(m_repository->getRecords(), (std::vector<TxRecord> { earlier, later }));

    earlier.status = TxStatus::failed;
    // Saving under an existing hash replaces that record, and removing an absent hash does
    // nothing.
    runTask(m_repository->save(earlier));
    runTask(m_repository->remove(QStringLiteral("BB")));
    runTask(m_repository->remove(QStringLiteral("absent")));
    reopen();
    EXPECT_EQ(m_repository->getRecords(), std::vector<TxRecord> { earlier }) << "replaced under its hash";
}

TEST_F(TxRecordRepositoryTest, ADamagedRecordIsSkipped)
{
    runTask(m_repository->save(record("AA", 1, TxStatus::pending)));
    // A second store on the same directory writes raw entries into the "transactions" box, passing
    // around the repository.
    auto box = runTask(runTask(SqliteBoxStore::open(m_directory.path()))->openBox(QStringLiteral("transactions")));
    nlohmann::ordered_json unknownStatus = record("BB", 2, TxStatus::pending).toJson();
    // BB gets a status the enum does not know, CC a sequence of "-1", and DD is cut-off JSON; all
    // three must be dropped, leaving AA.
    unknownStatus["status"] = "lost";
    nlohmann::ordered_json badSequence = record("CC", 3, TxStatus::pending).toJson();
    badSequence["sequence"] = "-1";
    runTask(box->put(QStringLiteral("BB"), QString::fromStdString(unknownStatus.dump())));
    runTask(box->put(QStringLiteral("CC"), QString::fromStdString(badSequence.dump())));
    runTask(box->put(QStringLiteral("DD"), QStringLiteral("{\"txhash\":")));
    reopen();
    ::testing::internal::CaptureStderr();
    const std::vector<TxRecord> records = m_repository->getRecords();
    // The warnings are captured and discarded; this test checks only which records are kept.
    static_cast<void>(::testing::internal::GetCapturedStderr());
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records.front().txhash, QStringLiteral("AA"));
}

} // namespace
} // namespace tesku
