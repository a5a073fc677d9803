#pragma once

#include "storage/instance_lock.h"
#include "storage/node_repository.h"
#include "storage/secret_store.h"
#include "storage/tx_record_repository.h"
#include "storage/wallet_repository.h"

#include <QString>

#include <QCoroTask>

#include <memory>

namespace tesku {

/// What start-up has opened and decided before any screen exists.
struct OpenedStores {
    std::shared_ptr<WalletRepository> walletRepository;
    std::shared_ptr<NodeRepository> nodeRepository;
    std::shared_ptr<TxRecordRepository> txRecordRepository;
    /// "/onboarding/create", "/auth/pin" or "/home", fixed for the whole run.
    QString initialRoute;
    /// Held for the whole run.
    std::shared_ptr<InstanceLock> instanceLock;
};

/// The first screen: the PIN screen when one is set, else home, or onboarding without wallets.
[[nodiscard]] QString chooseInitialRoute(bool hasWallets, bool pinSet);

/// Opens the box store in `directory`, locks it against a second running copy, opens the
/// repositories, finishes the wallet changes a crash
/// cut short, and asks `secrets` whether a PIN is set. Throws Error with a message for the user
/// when a store cannot be opened, read or written.
[[nodiscard]] QCoro::Task<OpenedStores> openStores(QString directory, std::shared_ptr<SecretStore> secrets);

} // namespace tesku
