/*
 * Runs every SQLite call of the box store on the database's own one-thread pool. `open` creates
 * that pool, opens the connection on it and sets up WAL, full sync and the entries table; `load`
 * and `apply` then queue their work on the same pool and hand back futures. Every box is the set
 * of rows that share one value in the `box` column of a single table keyed by (box, key). Each
 * `apply` runs one BoxChange inside an immediate transaction and rolls it back when a step throws
 * Error. The destructor waits for queued work before it closes the connection.
 */
#include "storage/sqlite_database.h"

#include "async/worker.h"
#include "core/error.h"

#include <QtConcurrent/QtConcurrentRun>
#include <sqlite3.h>

namespace tesku {

namespace {

// How long a statement waits for another process (a second copy of the wallet) that holds
// the database's write lock before it fails.
constexpr int busyTimeoutMs = 5000;

// Finalizing on scope exit releases a statement even when `fail` throws partway through its use.
struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const noexcept { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// The message pairs the action with SQLite's own text, for example "Cannot write to the local
// database <path>: <sqlite message>". The handle is null only when SQLite could not allocate a
// connection at all, hence the out-of-memory wording.
[[noreturn]] void fail(sqlite3* handle, const QString& path, const char* what)
{
    throw Error(std::string("Cannot ") + what + " the local database " + path.toStdString() + ": "
        + (handle != nullptr ? sqlite3_errmsg(handle) : "out of memory"));
}

void execute(sqlite3* handle, const QString& path, const char* sql)
{
    if (sqlite3_exec(handle, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        fail(handle, path, "use");
    }
}

// A length of -1 makes SQLite read the SQL up to its terminating null. A failed prepare throws
// before a null statement can be wrapped.
Statement prepare(sqlite3* handle, const QString& path, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr) != SQLITE_OK) {
        fail(handle, path, "use");
    }
    return Statement(statement);
}

// Binds UTF-8 text that the caller keeps alive until the statement has run (a null
// destructor tells SQLite not to copy it).
void bindText(sqlite3_stmt* statement, int index, const QByteArray& text)
{
    sqlite3_bind_text(statement, index, text.constData(), static_cast<int>(text.size()), nullptr);
}

// The text is read before the byte count, as SQLite advises. The count from sqlite3_column_bytes,
// not a terminator, sets the length, so text containing null bytes is read whole.
QString columnText(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(statement, column));
}

// A write must finish in a single step. SQLITE_ROW, or SQLITE_BUSY once the busy timeout has run
// out, counts as failure.
void runToEnd(sqlite3* handle, const QString& path, sqlite3_stmt* statement)
{
    if (sqlite3_step(statement) != SQLITE_DONE) {
        fail(handle, path, "write to");
    }
}

// An upsert: a new (box, key) pair is inserted, and an existing pair has only its value replaced,
// so a put never fails on a key that already exists. The UTF-8 copies are named locals because
// bindText does not copy them; they must outlive runToEnd.
void insert(sqlite3* handle, const QString& path, const QByteArray& box, const QString& key, const QString& value)
{
    const Statement statement = prepare(handle, path,
        "INSERT INTO entries (box, key, value) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (box, key) DO UPDATE SET value = excluded.value");
    const QByteArray keyText = key.toUtf8();
    const QByteArray valueText = value.toUtf8();
    bindText(statement.get(), 1, box);
    bindText(statement.get(), 2, keyText);
    bindText(statement.get(), 3, valueText);
    runToEnd(handle, path, statement.get());
}

// Turns one BoxChange into statements. The caller's transaction makes the several statements of
// replaceAll commit together or not at all.
void applyChange(sqlite3* handle, const QString& path, const QByteArray& box, const BoxChange& change)
{
    switch (change.kind) {
    case BoxChange::Kind::put:
        insert(handle, path, box, change.key, change.value);
        break;
    case BoxChange::Kind::remove: {
        const Statement statement = prepare(handle, path, "DELETE FROM entries WHERE box = ?1 AND key = ?2");
        const QByteArray keyText = change.key.toUtf8();
        bindText(statement.get(), 1, box);
        bindText(statement.get(), 2, keyText);
        runToEnd(handle, path, statement.get());
        break;
    }
    // Empties the box and then inserts each entry of `change.contents`. With empty contents the
    // box is simply left empty.
    case BoxChange::Kind::replaceAll: {
        const Statement statement = prepare(handle, path, "DELETE FROM entries WHERE box = ?1");
        bindText(statement.get(), 1, box);
        runToEnd(handle, path, statement.get());
        for (const auto& [key, value] : change.contents) {
            insert(handle, path, box, key, value);
        }
        break;
    }
    }
}

// The busy timeout is set first so that the journal switch and the table creation below also wait
// for another process's lock instead of failing at once.
void configure(sqlite3* handle, const QString& path)
{
    sqlite3_busy_timeout(handle, busyTimeoutMs);
    const Statement journal = prepare(handle, path, "PRAGMA journal_mode = WAL");
    if (sqlite3_step(journal.get()) != SQLITE_ROW || columnText(journal.get(), 0) != QLatin1String("wal")) {
        fail(handle, path, "switch to write-ahead logging in");
    }
    // In WAL mode, FULL syncs the log at every commit; that is what makes a commit that has
    // returned durable.
    execute(handle, path, "PRAGMA synchronous = FULL");
    // IF NOT EXISTS lets every open run this against an existing file. WITHOUT ROWID stores the
    // rows by the (box, key) primary key itself.
    execute(handle, path,
        "CREATE TABLE IF NOT EXISTS entries ("
        " box TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,"
        " PRIMARY KEY (box, key)) WITHOUT ROWID");
}

} // namespace

SqliteDatabase::SqliteDatabase(QString path, std::unique_ptr<QThreadPool> worker)
    : m_path(std::move(path))
    , m_worker(std::move(worker))
{
}

// waitForDone comes first so that queued loads and applies, which reach m_handle through `this`,
// finish before the connection closes. sqlite3_close_v2 accepts the null handle left by a failed
// open.
SqliteDatabase::~SqliteDatabase()
{
    m_worker->waitForDone();
    sqlite3_close_v2(m_handle);
}

QCoro::Task<std::shared_ptr<SqliteDatabase>> SqliteDatabase::open(QString path)
{
    auto worker = std::make_unique<QThreadPool>();
    // A single thread runs the statements one at a time, in the order they were queued, so commits
    // land in the order asked.
    worker->setMaxThreadCount(1);
    // The connection belongs to this one thread for the whole run.
    worker->setExpiryTimeout(-1);
    QThreadPool* pool = worker.get();
    // Owned here, on the event loop's thread, so the last reference never drops on the worker
    // (whose pool it would then have to wait for).
    const std::shared_ptr<SqliteDatabase> database(new SqliteDatabase(std::move(path), std::move(worker)));
    // Named before the co_await: the GCC 12 coroutine rule (ARCHITECTURE.md, toolchain facts).
    QFuture<bool> opening = QtConcurrent::run(pool, [raw = database.get()]() {
        const QByteArray fileName = raw->m_path.toUtf8();
        // FULLMUTEX opens the connection in SQLite's serialized threading mode.
        const int opened = sqlite3_open_v2(fileName.constData(), &raw->m_handle,
            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
        if (opened != SQLITE_OK) {
            // A failed open can still leave a handle in m_handle. `fail` reads its message, and
            // the destructor later closes it.
            fail(raw->m_handle, raw->m_path, "open");
        }
        configure(raw->m_handle, raw->m_path);
        // The bool only gives the future a value to deliver.
        return true;
    });
    co_await awaitWorker(std::move(opening));
    co_return database;
}

QFuture<Box::Contents> SqliteDatabase::load(QString box)
{
    // Capturing `this` holds up because the destructor's waitForDone keeps the object alive until
    // this task has run.
    return QtConcurrent::run(m_worker.get(), [this, box = std::move(box)]() {
        const Statement statement = prepare(m_handle, m_path, "SELECT key, value FROM entries WHERE box = ?1");
        const QByteArray boxName = box.toUtf8();
        bindText(statement.get(), 1, boxName);
        Box::Contents contents;
        int step = SQLITE_ROW;
        // Any step result other than SQLITE_ROW ends the loop; only SQLITE_DONE means the box was
        // read to its end. Keys are unique under the primary key, so insert_or_assign never
        // overwrites an entry.
        while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
            contents.insert_or_assign(columnText(statement.get(), 0), columnText(statement.get(), 1));
        }
        if (step != SQLITE_DONE) {
            fail(m_handle, m_path, "read");
        }
        return contents;
    });
}

QFuture<bool> SqliteDatabase::apply(QString box, BoxChange change)
{
    return QtConcurrent::run(m_worker.get(), [this, box = std::move(box), change = std::move(change)]() {
        const QByteArray boxName = box.toUtf8();
        // BEGIN IMMEDIATE takes the write lock up front. Another process's lock then fails the
        // change here, after busyTimeoutMs, and not halfway through it. A failed BEGIN throws
        // outside the try, so nothing is rolled back.
        execute(m_handle, m_path, "BEGIN IMMEDIATE");
        try {
            applyChange(m_handle, m_path, boxName, change);
            execute(m_handle, m_path, "COMMIT");
        } catch (const Error&) {
            // The result of ROLLBACK is ignored so that the original Error is the one rethrown.
            sqlite3_exec(m_handle, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        return true;
    });
}

} // namespace tesku
