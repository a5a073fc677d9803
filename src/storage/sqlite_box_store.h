#pragma once

#include "storage/box_store.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>

namespace tesku {

class SqliteDatabase;

/// The box store of a run: every box in one SQLite file in the flavour's data directory.
class SqliteBoxStore final : public BoxStore {
public:
    /// The database file's name inside the data directory.
    static constexpr const char* fileName = "boxes.sqlite3";

    /// The flavour's data directory (for example ~/.local/share/tesku-wallet-devnet).
    [[nodiscard]] static QString defaultDirectory();

    /// Opens the store in `directory`, creating the directory (readable by the user alone) and
    /// the database when needed. Throws Error naming the place when it cannot.
    [[nodiscard]] static QCoro::Task<std::shared_ptr<SqliteBoxStore>> open(QString directory);

    [[nodiscard]] QCoro::Task<std::shared_ptr<Box>> openBox(QString name) override;

    /// The database file's full path.
    [[nodiscard]] QString path() const;

private:
    explicit SqliteBoxStore(std::shared_ptr<SqliteDatabase> database);

    std::shared_ptr<SqliteDatabase> m_database;
};

} // namespace tesku
