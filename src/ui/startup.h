#pragma once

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
};

/// The first screen: onboarding without wallets, the PIN screen when one is set, else home.
[[nodiscard]] QString chooseInitialRoute(bool hasWallets, bool pinSet);

/// Opens the box store in `directory` and the repositories, and asks `secrets` whether a PIN
/// is set. Throws Error with a message for the user when a store cannot be opened or read.
[[nodiscard]] QCoro::Task<OpenedStores> openStores(QString directory, std::shared_ptr<SecretStore> secrets);

} // namespace tesku
