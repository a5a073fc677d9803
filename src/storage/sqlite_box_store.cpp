#include "storage/sqlite_box_store.h"

#include "async/worker.h"
#include "core/error.h"
#include "storage/sqlite_database.h"

#include "tesku/build_config.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace tesku {

namespace {

/// A box whose writes are committed to the SQLite file.
class SqliteBox final : public Box {
public:
    SqliteBox(QString name, Contents committed, std::shared_ptr<SqliteDatabase> database)
        : Box(std::move(name), std::move(committed))
        , m_database(std::move(database))
    {
    }

protected:
    QCoro::Task<void> commit(BoxChange change) override
    {
        co_await awaitWorker(m_database->apply(name(), std::move(change)));
    }

private:
    std::shared_ptr<SqliteDatabase> m_database;
};

// Wallet names, addresses and the node list are nobody else's business on a shared machine: the
// data directory and every file in it are the user's alone (0700 and 0600), corrected at every
// start whatever an older version, a copy or a umask left.
void makePrivate(const QString& path, QFileDevice::Permissions permissions)
{
    if (!QFile::setPermissions(path, permissions)) {
        throw Error("Cannot make " + path.toStdString() + " private to its user");
    }
}

void createPrivateDirectory(const QString& directory)
{
    if (!QDir(directory).exists() && !QDir().mkpath(directory)) {
        throw Error("Cannot create the data directory " + directory.toStdString());
    }
    makePrivate(directory, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// SQLite makes its files as the umask allows, and later ones (the write-ahead log) with the
// mode of the database file: once that is private, so are they.
void makeFilesPrivate(const QString& directory)
{
    const QFileInfoList files = QDir(directory).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& file : files) {
        makePrivate(file.filePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

} // namespace

QString SqliteBoxStore::defaultDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/')
        + QString::fromUtf8(build::applicationId.data(), static_cast<qsizetype>(build::applicationId.size()));
}

QCoro::Task<std::shared_ptr<SqliteBoxStore>> SqliteBoxStore::open(QString directory)
{
    createPrivateDirectory(directory);
    auto database = co_await SqliteDatabase::open(QDir(directory).filePath(QString::fromLatin1(fileName)));
    makeFilesPrivate(directory);
    co_return std::shared_ptr<SqliteBoxStore>(new SqliteBoxStore(std::move(database)));
}

SqliteBoxStore::SqliteBoxStore(std::shared_ptr<SqliteDatabase> database)
    : m_database(std::move(database))
{
}

QCoro::Task<std::shared_ptr<Box>> SqliteBoxStore::openBox(QString name)
{
    const auto database = m_database;
    auto contents = co_await awaitWorker(database->load(name));
    co_return std::make_shared<SqliteBox>(std::move(name), std::move(contents), database);
}

QString SqliteBoxStore::path() const
{
    return m_database->path();
}

} // namespace tesku
