#pragma once

#include "storage/box_store.h"

#include <QFuture>
#include <QString>
#include <QThreadPool>
#include <qcoro/qcorotask.h>

#include <memory>

struct sqlite3;

namespace tesku {

/// The box store's SQLite database file, worked on by one thread of its own.
///
/// Every statement runs on that thread, one after the other in the order asked, so writes
/// commit in order and the event loop never waits for a disk flush. The file is in WAL mode
/// with synchronous=FULL: a write whose commit has returned survives a crash or power loss.
class SqliteDatabase {
public:
    /// Opens (creating when needed) the database at `path` on a new worker thread. Throws Error
    /// naming the file when it cannot be opened or is not a database.
    [[nodiscard]] static QCoro::Task<std::shared_ptr<SqliteDatabase>> open(QString path);

    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    [[nodiscard]] const QString& path() const noexcept { return m_path; }

    /// Every entry of the box `box`.
    [[nodiscard]] QFuture<Box::Contents> load(QString box);

    /// Commits `change` to the box `box` in one transaction. The future holds true once it is
    /// committed and throws Error when it could not be.
    [[nodiscard]] QFuture<bool> apply(QString box, BoxChange change);

private:
    SqliteDatabase(QString path, std::unique_ptr<QThreadPool> worker);

    QString m_path;
    sqlite3* m_handle = nullptr;
    // Declared last so it is destroyed first: the worker finishes every queued statement
    // before the handle is closed.
    std::unique_ptr<QThreadPool> m_worker;
};

} // namespace tesku
