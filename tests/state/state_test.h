#pragma once

#include "model/wallet_model.h"
#include "state/providers.h"
#include "storage/box_store.h"
#include "storage/node_repository.h"
#include "storage/tx_record_repository.h"
#include "storage/wallet_repository.h"

#include "example_genesis.h"
#include "keyring_test.h"
#include "run_task.h"
#include "running_node.h"
#include "scripted_biometrics.h"
#include "test_client.h"
#include "wait_until.h"

#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace tesku::testing {

/// The shared state as the wallet runs it: real SQLite stores in a temporary directory, the
/// real keyring, and a devnode answering on two of the node addresses.
class StateTest : public KeyringTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// The shared state the fixture's helpers act on: the test's own unless a subclass runs
    /// another (the whole application, say).
    [[nodiscard]] virtual Providers& shared() { return *m_providers; }
    /// The running wallet's configuration over this test's stores and chain.
    [[nodiscard]] ProvidersConfig config();
    /// Makes the shared state again over the same files, as a restart does.
    void restart();
    /// Connects the node manager straight to the devnode, without a scan.
    void connectToChain();
    /// Waits until no node is being checked and no scan runs.
    void settle();
    /// Waits until the node checks have settled and every store write has landed.
    void quiesce();
    [[nodiscard]] QString nodeUrl(std::size_t listener) const;
    WalletModel importWallet(const QString& name, const QString& mnemonic);
    /// Sets one listener's faults through the devnode's admin interface.
    void setFaults(const nlohmann::json& faults, std::size_t listener = 0) const;
    [[nodiscard]] nlohmann::json account(const QString& address) const;
    /// Has another copy of the wallet send from the demo account, and leaves that transfer
    /// waiting for its block: the account's next transaction signed here carries the same
    /// sequence, which the node refuses at broadcast.
    void takeTheDemoSequenceElsewhere();

    /// What happens at each look for a transaction's block: by default the block is made first,
    /// so every transaction is found at once.
    std::function<void()> m_beforeLook = [this] { m_admin.commitBlock(); };
    /// While set, every transaction waits before its next look, as one waits for a slow block.
    bool m_holdLooks = false;
    /// The bounds of the node requests; a restart applies a change.
    NodeClientLimits m_requestLimits {};

    devnode::test::RunningNode m_chain { 2, std::chrono::hours(1), /*sharedPort=*/true };
    devnode::test::TestClient m_admin { m_chain.host(0), m_chain.port(0) };
    std::shared_ptr<ScriptedBiometrics> m_biometrics = std::make_shared<ScriptedBiometrics>();
    std::unique_ptr<QTemporaryDir> m_directory;
    std::shared_ptr<BoxStore> m_boxes;
    std::shared_ptr<WalletRepository> m_walletRepository;
    std::shared_ptr<NodeRepository> m_nodeRepository;
    std::shared_ptr<TxRecordRepository> m_txRecordRepository;
    std::unique_ptr<Providers> m_providers;
    /// The shared state before a restart, kept for the coroutines that still end on it.
    std::vector<std::unique_ptr<Providers>> m_retired;
};

/// The shared state connected to the devnode, with the demo wallet imported.
class DemoWalletTest : public StateTest {
protected:
    void SetUp() override;

    std::optional<WalletModel> m_demo;
};

} // namespace tesku::testing
