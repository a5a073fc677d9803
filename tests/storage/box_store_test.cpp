/*
 * Tests SqliteBoxStore, which keeps named boxes mapping string keys to string values in one SQLite
 * file under a data directory. Most cases write through one store, then open a fresh store on the
 * same directory and check what reached the file. Other cases check key order, exact text
 * round-trips, the POSIX permission bits of the directory and its files, and error messages that
 * name the failing path. A last case uses an in-memory store told to fail, to show that a Box's
 * view keeps only committed state.
 */
#include "storage/sqlite_box_store.h"

#include "core/error.h"
#include "in_memory_box_store.h"
#include "run_task.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tesku {
namespace {

using testing::runTask;

class SqliteBoxStoreTest : public ::testing::Test {
protected:
    // Opens a fresh store on every call, so a box obtained here reads what the file holds, not
    // what an earlier box has in memory.
    std::shared_ptr<Box> openBox(const QString& name)
    {
        const auto store = runTask(SqliteBoxStore::open(m_directory.path()));
        return runTask(store->openBox(name));
    }

    QTemporaryDir m_directory;
};

// An overwrite, a removal and a removal of an absent key must all persist. The same key in another
// box must not leak into "wallets".
TEST_F(SqliteBoxStoreTest, AReopenedStoreFindsEveryCommittedWrite)
{
    {
        const auto box = openBox(QStringLiteral("wallets"));
        runTask(box->put(QStringLiteral("a"), QStringLiteral("1")));
        runTask(box->put(QStringLiteral("b"), QStringLiteral("2")));
        runTask(box->put(QStringLiteral("a"), QStringLiteral("3")));
        runTask(box->remove(QStringLiteral("b")));
        runTask(box->remove(QStringLiteral("never there")));
        runTask(openBox(QStringLiteral("nodes"))->put(QStringLiteral("a"), QStringLiteral("other box")));
    }
    const auto reopened = openBox(QStringLiteral("wallets"));
    EXPECT_EQ(reopened->keys(), QStringList { QStringLiteral("a") });
    EXPECT_EQ(reopened->get(QStringLiteral("a")), QStringLiteral("3"));
    EXPECT_EQ(reopened->get(QStringLiteral("b")), std::nullopt);
}

// The order is by character code, not by number: 'Z' (0x5A) sorts before '_' (0x5F), which sorts
// before 'n', and "node_10" sorts before "node_2" because '1' < '2'.
TEST_F(SqliteBoxStoreTest, KeysListInAscendingTextOrder)
{
    const auto box = openBox(QStringLiteral("nodes"));
    for (const char* key : { "node_2", "_activeUrl", "node_10", "node_1", "Z" }) {
        runTask(box->put(QString::fromLatin1(key), QStringLiteral("x")));
    }
    const QStringList expected { QStringLiteral("Z"), QStringLiteral("_activeUrl"), QStringLiteral("node_1"),
        QStringLiteral("node_10"), QStringLiteral("node_2") };
    EXPECT_EQ(box->keys(), expected);
    // The same order must come back from a store reopened on the file.
    EXPECT_EQ(openBox(QStringLiteral("nodes"))->keys(), expected);
}

TEST_F(SqliteBoxStoreTest, AWriteIsVisibleAtOnceAndDurableWhenItsTaskCompletes)
{
    const auto box = openBox(QStringLiteral("wallets"));
    // The write task is not yet awaited, but get already sees the value; after runTask, a fresh
    // store finds it in the file.
    auto write = box->put(QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_EQ(box->get(QStringLiteral("k")), QStringLiteral("v"));
    runTask(std::move(write));
    EXPECT_EQ(openBox(QStringLiteral("wallets"))->get(QStringLiteral("k")), QStringLiteral("v"));
}

TEST_F(SqliteBoxStoreTest, ReplaceAllAndClearLeaveExactlyTheNewEntries)
{
    const auto box = openBox(QStringLiteral("nodes"));
    runTask(box->put(QStringLiteral("old"), QStringLiteral("1")));
    // replaceAll drops "old", so only the new entries survive, both in this view and on disk.
    runTask(box->replaceAll({ { QStringLiteral("new"), QStringLiteral("2") } }));
    EXPECT_EQ(openBox(QStringLiteral("nodes"))->keys(), QStringList { QStringLiteral("new") });
    runTask(box->clear());
    EXPECT_TRUE(box->keys().isEmpty());
    EXPECT_TRUE(openBox(QStringLiteral("nodes"))->keys().isEmpty());
}

TEST_F(SqliteBoxStoreTest, KeepsTextExactly)
{
    const auto box = openBox(QStringLiteral("wallets"));
    // The text is used as both key and value. It mixes non-ASCII letters, an emoji stored as a
    // surrogate pair, literal backslash sequences and a trailing combining mark, so any
    // normalisation or escaping would break equality.
    const QString text = QStringLiteral("{\"name\":\"Ünïcødé 💰 \\u0000 \\n\"}") + QChar(0x0301);
    runTask(box->put(text, text));
    EXPECT_EQ(openBox(QStringLiteral("wallets"))->get(text), text);
}

// The permission bits of `path`.
mode_t modeOf(const QString& path)
{
    // Zero-initialised, so a failed stat, which is already recorded as a test failure, yields mode
    // 0.
    struct stat status { };
    EXPECT_EQ(stat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    // The 07777 mask keeps the permission, setuid, setgid and sticky bits and drops the file-type
    // bits.
    return status.st_mode & 07777;
}

TEST_F(SqliteBoxStoreTest, TheDataDirectoryAndItsFilesAreTheUsersAloneAfterAFirstStart)
{
    // The nested directory does not exist yet, so opening must create it.
    const QString directory = m_directory.filePath(QStringLiteral("nested/tesku-wallet-devnet"));
    const auto store = runTask(SqliteBoxStore::open(directory));
    runTask(runTask(store->openBox(QStringLiteral("wallets")))->put(QStringLiteral("a"), QStringLiteral("1")));
    EXPECT_EQ(modeOf(directory), 0700U);
    // QDir::Hidden adds dot-files, so every file the store leaves in the directory must be 0600,
    // not only the database.
    const QStringList files = QDir(directory).entryList(QDir::Files | QDir::Hidden);
    EXPECT_TRUE(files.contains(QString::fromLatin1(SqliteBoxStore::fileName))) << files.join(' ').toStdString();
    for (const QString& file : files) {
        EXPECT_EQ(modeOf(QDir(directory).filePath(file)), 0600U) << file.toStdString();
    }
}

TEST_F(SqliteBoxStoreTest, AStartMakesAnOpenDataDirectoryPrivateAgain)
{
    const QString directory = m_directory.filePath(QStringLiteral("open"));
    runTask(SqliteBoxStore::open(directory));
    const QString database = QDir(directory).filePath(QString::fromLatin1(SqliteBoxStore::fileName));
    // The permissions are loosened by hand, and a second open must restore 0700 and 0600.
    ASSERT_EQ(chmod(QFile::encodeName(directory).constData(), 0755), 0);
    ASSERT_EQ(chmod(QFile::encodeName(database).constData(), 0644), 0);

    runTask(SqliteBoxStore::open(directory));
    EXPECT_EQ(modeOf(directory), 0700U);
    EXPECT_EQ(modeOf(database), 0600U);
}

TEST_F(SqliteBoxStoreTest, AStoreThatCannotBeOpenedFailsNamingThePlace)
{
    QFile notADirectory(m_directory.filePath(QStringLiteral("file")));
    ASSERT_TRUE(notADirectory.open(QIODevice::WriteOnly));
    notADirectory.close();
    QDir(m_directory.path()).mkdir(QStringLiteral("garbage"));
    QFile notADatabase(
        m_directory.filePath(QStringLiteral("garbage/") + QString::fromLatin1(SqliteBoxStore::fileName)));
    ASSERT_TRUE(notADatabase.open(QIODevice::WriteOnly));
    notADatabase.write(QByteArray(4096, 'x'));
    notADatabase.close();

    // Two places fail to open: a path beneath a regular file, where no directory can be made, and
    // a directory whose database file holds 4096 bytes of 'x'. Each error's text must contain the
    // directory.
    for (const QString& directory :
        { m_directory.filePath(QStringLiteral("file/sub")), m_directory.filePath(QStringLiteral("garbage")) }) {
        try {
            runTask(SqliteBoxStore::open(directory));
            ADD_FAILURE() << "opened " << directory.toStdString();
        } catch (const Error& failure) {
            EXPECT_NE(std::string(failure.what()).find(directory.toStdString()), std::string::npos) << failure.what();
        }
    }
}

// The view's bookkeeping is the same for every store; a store that can be told to fail
// shows what a failed commit does to it.
TEST(BoxView, AFailedWriteLeavesTheViewAsTheStoreHasIt)
{
    testing::InMemoryBoxStore store;
    const auto box = runTask(store.openBox(QStringLiteral("wallets")));
    runTask(box->put(QStringLiteral("kept"), QStringLiteral("1")));
    // From here every commit fails: an overwrite, a new key and a clear all throw Error.
    store.setFailing(true);
    EXPECT_THROW(runTask(box->put(QStringLiteral("kept"), QStringLiteral("2"))), Error);
    EXPECT_THROW(runTask(box->put(QStringLiteral("lost"), QStringLiteral("3"))), Error);
    EXPECT_THROW(runTask(box->clear()), Error);
    // The view still matches the committed contents, with neither "lost" nor the value 2 cached.
    EXPECT_EQ(box->keys(), QStringList { QStringLiteral("kept") });
    EXPECT_EQ(box->get(QStringLiteral("kept")), QStringLiteral("1"));
    EXPECT_EQ(store.committed(QStringLiteral("wallets")),
        (Box::Contents { { QStringLiteral("kept"), QStringLiteral("1") } }));
}

} // namespace
} // namespace tesku
