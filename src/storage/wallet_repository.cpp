/*
 * Stores each wallet record as JSON under its id in the "wallets" box. Three reserved keys sit
 * beside the records: the active wallet's id, the mark of a started wipe and the mark of a started
 * import. Every reader of records skips the reserved keys. Writes are awaited puts and removes on
 * the box; reads go straight to the open box.
 */
#include "storage/wallet_repository.h"

#include <algorithm>

namespace tesku {

namespace {

const QString walletsBox = QStringLiteral("wallets");
const QString activeWalletIdKey = QStringLiteral("active_wallet_id");
const QString wipeStartedKey = QStringLiteral("wipe_in_progress");
const QString importStartedKey = QStringLiteral("import_in_progress");

} // namespace

WalletRepository::WalletRepository(std::shared_ptr<BoxStore> store)
    : m_box(std::move(store), walletsBox)
    , m_records(walletsBox)
{
}

QCoro::Task<void> WalletRepository::init()
{
    co_await m_box.open();
}

Box& WalletRepository::box() const
{
    return m_box.get();
}

std::vector<WalletModel> WalletRepository::getWallets()
{
    std::vector<WalletModel> wallets;
    // keys() ascends, so wallets of equal age stay in id order through the stable sort.
    for (const QString& key : box().keys()) {
        // Reserved keys hold plain text, not wallet JSON. They are skipped here so they are not
        // reported as records that fail to decode.
        if (isReservedKey(key)) {
            continue;
        }
        if (auto wallet = m_records.decode<WalletModel>(key, box().get(key).value_or(QString()))) {
            wallets.push_back(std::move(*wallet));
        }
    }
    std::stable_sort(wallets.begin(), wallets.end(),
        [](const WalletModel& a, const WalletModel& b) { return a.createdAt() < b.createdAt(); });
    return wallets;
}

std::optional<WalletModel> WalletRepository::getWallet(const QString& id)
{
    const auto text = box().get(id);
    // The reserved check stops a lookup by a reserved key from decoding that key's plain text as a
    // wallet.
    if (!text || isReservedKey(id)) {
        return std::nullopt;
    }
    return m_records.decode<WalletModel>(id, *text);
}

bool WalletRepository::hasRecord(const QString& id) const
{
    return !isReservedKey(id) && box().get(id).has_value();
}

QCoro::Task<void> WalletRepository::createWallet(WalletModel wallet)
{
    co_await box().put(wallet.id(), QString::fromStdString(wallet.toJson().dump()));
}

QCoro::Task<void> WalletRepository::deleteWallet(QString id)
{
    // The record is removed first, so getWallets below no longer lists it. Example: with A older
    // than B and B active, deleting B makes A active; deleting the only wallet removes the active
    // key.
    co_await box().remove(id);
    // When no wallet is active, or another wallet is, the empty optional or other id compares
    // unequal and nothing more changes.
    if (getActiveWalletId() != id) {
        co_return;
    }
    const auto remaining = getWallets();
    if (remaining.empty()) {
        co_await box().remove(activeWalletIdKey);
    } else {
        co_await setActiveWallet(remaining.front().id());
    }
}

QCoro::Task<void> WalletRepository::renameWallet(QString id, QString name)
{
    const auto wallet = getWallet(id);
    if (!wallet) {
        co_return;
    }
    // The renamed copy is stored under the same id and replaces the old record.
    co_await createWallet(wallet->copyWith(std::move(name)));
}

QCoro::Task<void> WalletRepository::setActiveWallet(QString id)
{
    co_await box().put(activeWalletIdKey, std::move(id));
}

std::optional<QString> WalletRepository::getActiveWalletId() const
{
    return box().get(activeWalletIdKey);
}

QCoro::Task<void> WalletRepository::clearAll()
{
    // clear also removes the reserved keys, so this one write ends a wipe mark and an import mark
    // as well.
    co_await box().clear();
}

QCoro::Task<void> WalletRepository::markWipeStarted()
{
    co_await box().put(wipeStartedKey, QStringLiteral("true"));
}

bool WalletRepository::isWipeStarted() const
{
    // Only the key's presence counts; the stored "true" is never read.
    return box().get(wipeStartedKey).has_value();
}

QCoro::Task<void> WalletRepository::markImportStarted(QString id)
{
    co_await box().put(importStartedKey, std::move(id));
}

std::optional<QString> WalletRepository::startedImport() const
{
    return box().get(importStartedKey);
}

QCoro::Task<void> WalletRepository::markImportEnded()
{
    co_await box().remove(importStartedKey);
}

bool WalletRepository::isReservedKey(const QString& key)
{
    return key == activeWalletIdKey || key == wipeStartedKey || key == importStartedKey;
}

} // namespace tesku
