#pragma once

#include "state/providers.h"
#include "storage/node_repository.h"
#include "storage/tx_record_repository.h"
#include "storage/wallet_repository.h"

#include "in_memory_box_store.h"
#include "in_memory_secret_store.h"
#include "run_task.h"
#include "scripted_biometrics.h"

namespace tesku::testing {

/// The shared state over stores in memory, for screens whose subject is not the stores. No
/// node answers: nothing here needs one.
struct InMemoryProviders {
    std::shared_ptr<InMemoryBoxStore> boxes = std::make_shared<InMemoryBoxStore>();
    std::shared_ptr<InMemorySecretStore> secrets = std::make_shared<InMemorySecretStore>();
    std::shared_ptr<ScriptedBiometrics> biometrics = std::make_shared<ScriptedBiometrics>();

    /// The configuration over these stores; `clock` when given.
    [[nodiscard]] ProvidersConfig config(std::function<QDateTime()> clock = {}) const
    {
        ProvidersConfig config;
        config.walletRepository = std::make_shared<WalletRepository>(boxes);
        config.nodeRepository = std::make_shared<NodeRepository>(boxes);
        config.txRecordRepository = std::make_shared<TxRecordRepository>(boxes);
        runTask(config.walletRepository->init());
        runTask(config.nodeRepository->init());
        runTask(config.txRecordRepository->init());
        config.secretStore = secrets;
        config.biometrics = biometrics;
        config.nodes = NodeManagerConfig { { QStringLiteral("127.0.0.1") }, 1, {} };
        if (clock) {
            config.clock = std::move(clock);
        }
        return config;
    }
};

} // namespace tesku::testing
