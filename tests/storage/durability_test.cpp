#include "durability_record.h"
#include "run_task.h"
#include "storage/sqlite_box_store.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <random>
#include <thread>

namespace tesku {
namespace {

// How many times the writer is killed; scripts/test may ask for more.
int killCount()
{
    const int asked = qEnvironmentVariableIntValue("TESKU_DURABILITY_KILLS");
    return asked > 0 ? asked : 200;
}

std::string integrityOf(const QString& path)
{
    sqlite3* handle = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(handle, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(handle);
    return result;
}

// Every write whose task completed before a SIGKILL is there after it, and the file is sound.
TEST(Durability, EveryCompletedWriteSurvivesAKillAtARandomMoment)
{
    QTemporaryDir directory;
    std::mt19937 random(std::random_device {}());
    int next = 0;
    int confirmed = 0;
    for (int kill = 0; kill < killCount(); ++kill) {
        QProcess writer;
        writer.start(QStringLiteral(TESKU_DURABILITY_WRITER), { directory.path(), QString::number(next) });
        ASSERT_TRUE(writer.waitForStarted());
        // Kill after a random number of confirmed writes (none included: the kill may also
        // land while the store opens), and a random few hundred microseconds more.
        const int wanted = std::uniform_int_distribution<int>(0, 30)(random);
        QByteArray output;
        while (output.count('\n') < wanted && writer.state() == QProcess::Running) {
            writer.waitForReadyRead(1000);
            output += writer.readAllStandardOutput();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 800)(random)));
        writer.kill();
        ASSERT_TRUE(writer.waitForFinished());
        ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit) << writer.readAllStandardError().toStdString();
        output += writer.readAllStandardOutput();

        std::vector<int> completed;
        for (const QByteArray& line : output.split('\n')) {
            if (!line.isEmpty()) {
                completed.push_back(line.toInt());
            }
        }
        const auto store = testing::runTask(SqliteBoxStore::open(directory.path()));
        ASSERT_EQ(integrityOf(store->path()), "ok") << "after kill " << kill;
        const auto box = testing::runTask(store->openBox(testing::durabilityBox()));
        for (const int number : completed) {
            ASSERT_EQ(box->get(testing::durabilityKey(number)), testing::durabilityValue(number))
                << "record " << number << " was confirmed before kill " << kill;
        }
        for (int number = 0; number < next; ++number) {
            ASSERT_TRUE(box->get(testing::durabilityKey(number)).has_value()) << "an older record went missing";
        }
        confirmed += static_cast<int>(completed.size());
        next = completed.empty() ? next : completed.back() + 1;
        // A write in flight at the kill may or may not have landed; the next run goes on
        // after whatever is there.
        while (box->get(testing::durabilityKey(next))) {
            ++next;
        }
    }
    EXPECT_GT(confirmed, 0);
}

} // namespace
} // namespace tesku
