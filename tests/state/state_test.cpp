/*
 * Implements the StateTest fixture. Each test gets a temporary directory of SQLite boxes,
 * repositories over it, and a Providers built by config() against the devnode's two listeners.
 * restart() waits for outstanding work, retires the current Providers and reopens everything over
 * the same directory, so saved data is read back as at a new start. TearDown waits the same way
 * before destroying anything. DemoWalletTest adds a direct chain connection and the imported demo
 * wallet.
 */
#include "state_test.h"

#include "state/nodes_notifier.h"
#include "state/wallets_notifier.h"
#include "storage/secret_text.h"

#include "storage/sqlite_box_store.h"

#include <QCoroTimer>

namespace tesku::testing {

void StateTest::SetUp()
{
    KeyringTest::SetUp();
    // Made before restart(), which opens the boxes in this directory.
    m_directory = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_directory->isValid());
    restart();
}

void StateTest::TearDown()
{
    // Empty when SetUp stopped at the directory check, so there is nothing to wait for.
    if (m_providers) {
        quiesce();
    }
    m_providers.reset();
    // The retired shared states go after the current one and before the keyring fixture ends.
    m_retired.clear();
    KeyringTest::TearDown();
}

ProvidersConfig StateTest::config()
{
    ProvidersConfig config;
    config.walletRepository = m_walletRepository;
    config.nodeRepository = m_nodeRepository;
    config.txRecordRepository = m_txRecordRepository;
    config.secretStore = m_secrets;
    config.biometrics = m_biometrics;
    // Hosts of listeners 0 and 1 with listener 0's port, which both share as the chain runs with a
    // shared port.
    config.nodes
        = NodeManagerConfig { { QString::fromStdString(m_chain.host(0)), QString::fromStdString(m_chain.host(1)) },
              m_chain.port(0), m_requestLimits };
    // The wait between looks for a transaction's block: it polls every 10 ms while m_holdLooks is
    // set, then runs m_beforeLook, which commits a block by default.
    config.sleep = [this](std::chrono::milliseconds) -> QCoro::Task<> {
        while (m_holdLooks) {
            co_await QCoro::sleepFor(std::chrono::milliseconds(10));
        }
        m_beforeLook();
    };
    return config;
}

void StateTest::restart()
{
    if (m_providers) {
        quiesce();
        // Kept rather than destroyed, as coroutines begun on it may still resume on it.
        m_retired.push_back(std::move(m_providers));
    }
    // Reopens the same files, and every repository is made and initialised afresh over them.
    m_boxes = runTask(SqliteBoxStore::open(m_directory->path()));
    m_walletRepository = std::make_shared<WalletRepository>(m_boxes);
    m_nodeRepository = std::make_shared<NodeRepository>(m_boxes);
    runTask(m_walletRepository->init());
    runTask(m_nodeRepository->init());
    m_txRecordRepository = std::make_shared<TxRecordRepository>(m_boxes);
    runTask(m_txRecordRepository->init());
    // config() is read here, so a changed m_requestLimits takes effect from this point.
    m_providers = std::make_unique<Providers>(config());
}

void StateTest::quiesce()
{
    settle();
    // Writes nobody waits for may still be queued: one more write behind them on the same
    // database worker ends only after they are on disk and their callers have resumed.
    runTask(runTask(m_boxes->openBox(QStringLiteral("test_barrier")))->put(QStringLiteral("done"), {}));
}

void StateTest::connectToChain()
{
    // A single node at listener 0, its URL also used as its name, with no scan.
    shared().nodeManager().init({ NodeModel(nodeUrl(0), nodeUrl(0), /*proxyMode=*/false) });
}

void StateTest::settle()
{
    NodeManager& manager = shared().nodeManager();
    const bool settled = waitUntil([&] {
        const std::vector<NodeModel>& nodes = manager.nodes();
        // Both conditions are needed: a scan can end while single checks are still running.
        return !manager.isScanning()
            && std::none_of(nodes.begin(), nodes.end(), [](const NodeModel& node) { return node.isChecking(); });
    });
    ASSERT_TRUE(settled) << "the node checks never settled";
}

QString StateTest::nodeUrl(std::size_t listener) const
{
    return QStringLiteral("http://%1:%2")
        .arg(QString::fromStdString(m_chain.host(listener)))
        .arg(m_chain.port(listener));
}

WalletModel StateTest::importWallet(const QString& name, const QString& mnemonic)
{
    return runTask(shared().wallets().importWallet(name, toSecretString(mnemonic)));
}

void StateTest::setFaults(const nlohmann::json& faults, std::size_t listener) const
{
    const devnode::test::TestClient client(m_chain.host(listener), m_chain.port(listener));
    // A failed request stops the calling test here.
    ASSERT_EQ(client.send("PUT", "/admin/faults", faults.dump()).status, 200);
}

void StateTest::takeTheDemoSequenceElsewhere()
{
    // A node manager and broadcast service apart from the shared state, so no record of this
    // transfer is kept by it.
    NodeManager otherNodes(NodeManagerConfig { {}, 8000, {} });
    otherNodes.init({ NodeModel(nodeUrl(0), nodeUrl(0), /*proxyMode=*/false) });
    // This sleep returns at once and commits no block, so the send comes back still waiting.
    BroadcastService other(otherNodes, [](std::chrono::milliseconds) -> QCoro::Task<> { co_return; });
    const BroadcastResult waiting = runTask(other.send({ .fromAddress = devnode::test::genesis::demoAddress,
                                                           .toAddress = devnode::test::genesis::recipient,
                                                           .amountNtesku = QStringLiteral("1") },
        SecretString(devnode::test::genesis::demoMnemonic.toStdString())));
    ASSERT_EQ(waiting.status, TxStatus::unknown) << "still waiting for its block";
}

nlohmann::json StateTest::account(const QString& address) const
{
    // The chain's account JSON, compared whole by the tests.
    return m_admin.get("/cosmos/auth/v1beta1/accounts/" + address.toStdString()).json();
}

void DemoWalletTest::SetUp()
{
    StateTest::SetUp();
    // The chain connection is made before the import.
    connectToChain();
    m_demo = importWallet(QStringLiteral("Demo"), devnode::test::genesis::demoMnemonic);
}

} // namespace tesku::testing
