#include "ui/app/startup.h"

#include "storage/secure_storage_service.h"
#include "storage/sqlite_box_store.h"
#include "storage/wallet_stores.h"
#include "ui/nav/paths.h"

namespace tesku {

QString chooseInitialRoute(bool hasWallets, bool pinSet)
{
    // A stored PIN is asked for whatever the wallet records say: records that cannot be read
    // must not open the way past it.
    if (pinSet) {
        return paths::pinLogin;
    }
    return hasWallets ? paths::home : paths::onboarding;
}

QCoro::Task<OpenedStores> openStores(QString directory, std::shared_ptr<SecretStore> secrets)
{
    const std::shared_ptr<BoxStore> boxes = co_await SqliteBoxStore::open(directory);
    OpenedStores opened;
    opened.instanceLock = std::make_shared<InstanceLock>(directory);
    opened.walletRepository = std::make_shared<WalletRepository>(boxes);
    co_await opened.walletRepository->init();
    opened.nodeRepository = std::make_shared<NodeRepository>(boxes);
    co_await opened.nodeRepository->init();
    opened.txRecordRepository = std::make_shared<TxRecordRepository>(boxes);
    co_await opened.txRecordRepository->init();
    const auto storage = std::make_shared<SecureStorageService>(std::move(secrets));
    // Before anything reads either store: a wipe a crash cut short would otherwise leave
    // wallets without the PIN that guarded them.
    WalletStores walletStores(storage, opened.walletRepository);
    QCoro::Task<void> finishing = walletStores.finishInterrupted();
    co_await std::move(finishing);
    const bool hasWallets = !opened.walletRepository->getWallets().empty();
    // Asked on every run, so a store that cannot be read stops start-up every time.
    const std::optional<QString> pinHash = co_await storage->getPinHash();
    opened.initialRoute = chooseInitialRoute(hasWallets, pinHash.has_value());
    co_return opened;
}

} // namespace tesku
