#pragma once

#include "model/wallet_model.h"
#include "storage/named_box.h"
#include "storage/record_decoder.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

namespace tesku {

/// The wallets' public records and the active wallet's id, in the box "wallets", with the marks
/// of the changes that also touch the keyring (see WalletStores).
///
/// Reads are synchronous from the open box; writes complete when the box store has committed
/// them. A record that does not decode is skipped and reported once on standard error; the
/// other records are never affected.
class WalletRepository {
public:
    explicit WalletRepository(std::shared_ptr<BoxStore> store);

    /// Opens the box; must complete before any other operation.
    [[nodiscard]] QCoro::Task<void> init();

    /// Every record, oldest first (equal times by id).
    [[nodiscard]] std::vector<WalletModel> getWallets();
    /// The record under `id`, or std::nullopt.
    [[nodiscard]] std::optional<WalletModel> getWallet(const QString& id);
    /// True when a record is stored under `id`, even one that no longer decodes.
    [[nodiscard]] bool hasRecord(const QString& id) const;
    /// Stores the record under its id, replacing a record with the same id.
    [[nodiscard]] QCoro::Task<void> createWallet(WalletModel wallet);
    /// Deletes the record; when it was the active wallet the oldest remaining one becomes
    /// active, or there is no active wallet any more. Never touches the mnemonic.
    [[nodiscard]] QCoro::Task<void> deleteWallet(QString id);
    /// Renames the wallet `id`; does nothing when there is no such record.
    [[nodiscard]] QCoro::Task<void> renameWallet(QString id, QString name);
    /// Stores `id` as the active wallet's id, without looking at the records.
    [[nodiscard]] QCoro::Task<void> setActiveWallet(QString id);
    [[nodiscard]] std::optional<QString> getActiveWalletId() const;
    /// Removes every record, the active id and the marks, in one write.
    [[nodiscard]] QCoro::Task<void> clearAll();

    /// Marks an erase of every wallet as begun; `clearAll` ends it.
    [[nodiscard]] QCoro::Task<void> markWipeStarted();
    [[nodiscard]] bool isWipeStarted() const;
    /// Marks the import of wallet `id` as begun, before its phrase is stored.
    [[nodiscard]] QCoro::Task<void> markImportStarted(QString id);
    /// The wallet whose import began and has not ended, if any.
    [[nodiscard]] std::optional<QString> startedImport() const;
    [[nodiscard]] QCoro::Task<void> markImportEnded();

private:
    [[nodiscard]] Box& box() const;
    /// True for the keys that hold no wallet record.
    [[nodiscard]] static bool isReservedKey(const QString& key);

    NamedBox m_box;
    RecordDecoder m_records;
};

} // namespace tesku
