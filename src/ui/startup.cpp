#include "ui/startup.h"

#include "storage/secure_storage_service.h"
#include "storage/sqlite_box_store.h"

namespace tesku {

QString chooseInitialRoute(bool hasWallets, bool pinSet)
{
    if (!hasWallets) {
        return QStringLiteral("/onboarding/create");
    }
    return pinSet ? QStringLiteral("/auth/pin") : QStringLiteral("/home");
}

QCoro::Task<OpenedStores> openStores(QString directory, std::shared_ptr<SecretStore> secrets)
{
    const std::shared_ptr<BoxStore> boxes = co_await SqliteBoxStore::open(std::move(directory));
    OpenedStores opened;
    opened.walletRepository = std::make_shared<WalletRepository>(boxes);
    co_await opened.walletRepository->init();
    opened.nodeRepository = std::make_shared<NodeRepository>(boxes);
    co_await opened.nodeRepository->init();
    opened.txRecordRepository = std::make_shared<TxRecordRepository>(boxes);
    co_await opened.txRecordRepository->init();
    const bool hasWallets = !opened.walletRepository->getWallets().empty();
    // Asked whether or not there are wallets, so a store that cannot be read stops start-up
    // on every run, not only on the runs that would show the PIN screen.
    SecureStorageService storage(std::move(secrets));
    const std::optional<QString> pinHash = co_await storage.getPinHash();
    opened.initialRoute = chooseInitialRoute(hasWallets, pinHash.has_value());
    co_return opened;
}

} // namespace tesku
