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

void createPrivateDirectory(const QString& directory)
{
    if (QDir(directory).exists()) {
        return;
    }
    if (!QDir().mkpath(directory)) {
        throw Error("Cannot create the data directory " + directory.toStdString());
    }
    // Wallet names and addresses are nobody else's business on a shared machine.
    QFile::setPermissions(directory, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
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
