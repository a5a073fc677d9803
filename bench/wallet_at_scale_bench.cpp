// The whole wallet, offscreen, with 100 wallets and a full history on a node 100 ms away: what a
// person waits for from opening the window to seeing every card's balance, from a refresh to
// its end, and from opening a wallet to its history's rows; and what scrolling the whole
// history costs in memory. A wait is reported in round trips of the node's latency.
#include "core/crypto/address_service.h"
#include "core/crypto/crypto_library.h"
#include "state/wallets_notifier.h"
#include "ui/app/qml_module.h"
#include "ui/app/tesku_wallet_app.h"
#include "ui/home/home_controller.h"
#include "ui/home/wallet_detail_controller.h"

#include "example_genesis.h"
#include "in_memory_box_store.h"
#include "in_memory_secret_store.h"
#include "run_task.h"
#include "running_node.h"
#include "scripted_biometrics.h"
#include "test_client.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

namespace {

namespace genesis = tesku::devnode::test::genesis;

constexpr int latencyMs = 100;
constexpr int walletCount = 100;
// Eleven kinds in turn, a hundred of each: more than the 50 rows each history search reads.
const std::string generation = R"({"generated":{"accounts":"30","transactions":"1100","wallets":[")"
    + genesis::demoAddress.toStdString() + R"("]}})";

/// Runs the event loop until `done` holds; throws after a minute.
void waitUntil(const std::function<bool()>& done)
{
    const QDeadlineTimer deadline(60'000);
    // Wakes the loop now and then, so a condition met by rendering alone is seen.
    QTimer wake;
    wake.start(5);
    while (!done()) {
        if (deadline.hasExpired()) {
            throw std::runtime_error("the wallet never got there");
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

/// The visible items named `name` under `root`, walked as the scene is: a list's rows have no
/// QObject parent.
QList<QQuickItem*> visibleItems(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> found;
    QList<QQuickItem*> unvisited { root };
    while (!unvisited.isEmpty()) {
        QQuickItem* item = unvisited.takeLast();
        if (!item->isVisible()) {
            continue;
        }
        if (item->objectName() == name) {
            found.append(item);
        }
        unvisited.append(item->childItems());
    }
    return found;
}

/// The wallet on a slow devnode whose demo account has a full history, with 99 more wallets.
class SlowWallet {
public:
    SlowWallet()
    {
        const tesku::devnode::test::TestClient admin(m_chain.host(), m_chain.port());
        const auto set = admin.send("PUT", "/admin/faults", R"({"latency_ms":)" + std::to_string(latencyMs) + "}");
        if (set.status != 200) {
            throw std::runtime_error("The devnode refused its latency: " + set.body);
        }
        tesku::ProvidersConfig config;
        config.walletRepository = std::make_shared<tesku::WalletRepository>(m_boxes);
        config.nodeRepository = std::make_shared<tesku::NodeRepository>(m_boxes);
        config.txRecordRepository = std::make_shared<tesku::TxRecordRepository>(m_boxes);
        tesku::testing::runTask(config.walletRepository->init());
        tesku::testing::runTask(config.nodeRepository->init());
        tesku::testing::runTask(config.txRecordRepository->init());
        addWallets(*config.walletRepository);
        config.secretStore = std::make_shared<tesku::testing::InMemorySecretStore>();
        config.biometrics = std::make_shared<tesku::testing::ScriptedBiometrics>();
        config.nodes = tesku::NodeManagerConfig { { QString::fromStdString(m_chain.host()) }, m_chain.port(), {} };
        tesku::OpenedStores stores { config.walletRepository, config.nodeRepository, config.txRecordRepository,
            QStringLiteral("/home"), /*instanceLock=*/nullptr };
        m_app = std::make_unique<tesku::TeskuWalletApp>(std::move(stores), std::move(config));
    }

    SlowWallet(const SlowWallet&) = delete;
    SlowWallet& operator=(const SlowWallet&) = delete;

    ~SlowWallet()
    {
        // The node scan started with the wallet must not outlive the state it reports to.
        waitUntil([this] { return !m_app->providers().nodeManager().isScanning(); });
    }

    /// Shows the window and waits until the wallet has a node.
    void show()
    {
        m_app->show();
        m_window = qobject_cast<QQuickWindow*>(m_app->engine().rootObjects().constFirst());
        waitUntil([this] { return m_app->providers().nodeManager().client() != nullptr; });
    }

    /// Shows the window and waits until home's cards show their balances.
    void showHome()
    {
        show();
        waitUntil([this] { return cardsShowTheirBalances(); });
    }

    [[nodiscard]] int requests() const { return m_chain.chainRequests(); }

    template <typename Controller> [[nodiscard]] Controller* topController() const
    {
        const tesku::Router& router = m_app->router();
        QObject* controller
            = router.page(router.depth() - 1).properties.value(QStringLiteral("controller")).value<QObject*>();
        return qobject_cast<Controller*>(controller);
    }

    /// Whether home shows cards, each with its balance.
    [[nodiscard]] bool cardsShowTheirBalances() const
    {
        const QList<QQuickItem*> cards = visibleItems(m_window->contentItem(), QStringLiteral("walletCard"));
        return !cards.isEmpty() && std::none_of(cards.begin(), cards.end(), [](const QQuickItem* card) {
            return card->property("balanceLoading").toBool();
        });
    }

    /// Whether the wallet's screen shows its balance and its history's rows.
    [[nodiscard]] bool walletShowsItsHistory() const
    {
        const auto* wallet = topController<tesku::WalletDetailController>();
        return wallet != nullptr && !wallet->balance().value(QStringLiteral("total")).toString().isEmpty()
            && !wallet->historyLoading() && !wallet->refreshing()
            && !visibleItems(m_window->contentItem(), QStringLiteral("txHistoryTile")).isEmpty();
    }

    [[nodiscard]] QQuickItem* historyList() const
    {
        return visibleItems(m_window->contentItem(), QStringLiteral("historyList")).value(0);
    }

    /// Opens the demo wallet, as its card does.
    void openDemoWallet() const
    {
        topController<tesku::HomeController>()->openWallet(m_app->providers().wallets().wallets().front().id());
    }

private:
    static void addWallets(tesku::WalletRepository& wallets)
    {
        // Wallets of one age list in id order: the demo wallet, with the history, comes first.
        tesku::testing::runTask(wallets.createWallet(
            tesku::WalletModel(QStringLiteral("1000"), QStringLiteral("Demo"), genesis::demoAddress)));
        for (int spare = 1; spare < walletCount; ++spare) {
            std::array<std::uint8_t, 33> key {};
            key[0] = 0x02;
            key[1] = static_cast<std::uint8_t>(spare);
            tesku::testing::runTask(wallets.createWallet(
                tesku::WalletModel(QString::number(1000 + spare), QStringLiteral("Wallet %1").arg(spare),
                    QString::fromStdString(tesku::AddressService::fromPublicKey(key)))));
        }
    }

    tesku::devnode::test::RunningNode m_chain { 1, std::chrono::hours(1), false, generation };
    std::shared_ptr<tesku::testing::InMemoryBoxStore> m_boxes = std::make_shared<tesku::testing::InMemoryBoxStore>();
    std::unique_ptr<tesku::TeskuWalletApp> m_app;
    QQuickWindow* m_window = nullptr;
};

/// Times one wait of each iteration, and reports their mean in round trips with the requests
/// each took.
class Waits {
public:
    void time(benchmark::State& state, const SlowWallet& wallet, const std::function<void()>& start,
        const std::function<bool()>& done)
    {
        const int before = wallet.requests();
        QElapsedTimer clock;
        clock.start();
        start();
        waitUntil(done);
        const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        m_seconds += seconds;
        m_requests += wallet.requests() - before;
    }

    void report(benchmark::State& state) const
    {
        const double waits = static_cast<double>(state.iterations());
        state.counters["round_trips"] = m_seconds * 1000 / latencyMs / waits;
        state.counters["requests"] = static_cast<double>(m_requests) / waits;
    }

private:
    double m_seconds = 0;
    int m_requests = 0;
};

// From a new window on home until every card it built shows its balance: the cards' fetches
// and the node scan before them, whose status requests are counted too.
void homeOpens(benchmark::State& state)
{
    Waits waits;
    std::unique_ptr<SlowWallet> wallet;
    for (auto _ : state) {
        wallet = std::make_unique<SlowWallet>();
        waits.time(
            state, *wallet, [&] { wallet->show(); }, [&] { return wallet->cardsShowTheirBalances(); });
    }
    waits.report(state);
}
BENCHMARK(homeOpens)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// Home's refresh button, until every card it built shows its balance again.
void homeRefreshes(benchmark::State& state)
{
    SlowWallet wallet;
    wallet.showHome();
    Waits waits;
    for (auto _ : state) {
        waits.time(
            state, wallet, [&] { wallet.topController<tesku::HomeController>()->refresh(); },
            // The cards show their progress as soon as the refresh starts.
            [&] { return wallet.cardsShowTheirBalances(); });
    }
    waits.report(state);
}
BENCHMARK(homeRefreshes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// A card pressed for the first time, until the wallet shows its balance and its history's rows:
// the history is read once per run, and the balance is the card's own when fresh.
void walletOpens(benchmark::State& state)
{
    Waits waits;
    for (auto _ : state) {
        SlowWallet wallet;
        wallet.showHome();
        waits.time(
            state, wallet, [&] { wallet.openDemoWallet(); }, [&] { return wallet.walletShowsItsHistory(); });
    }
    waits.report(state);
}
BENCHMARK(walletOpens)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// A wallet's pull-to-refresh, until its balance and history are read again.
void walletRefreshes(benchmark::State& state)
{
    SlowWallet wallet;
    wallet.showHome();
    wallet.openDemoWallet();
    waitUntil([&] { return wallet.walletShowsItsHistory(); });
    Waits waits;
    for (auto _ : state) {
        waits.time(
            state, wallet, [&] { wallet.topController<tesku::WalletDetailController>()->refresh(); },
            [&] { return wallet.walletShowsItsHistory(); });
    }
    waits.report(state);
}
BENCHMARK(walletRefreshes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

/// Lets the scene settle as the event loop does between frames: rows scrolled away are
/// deleted later, which a bare processEvents() never does.
void showFrame()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

long residentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
    }
    return 0;
}

// The whole history scrolled through, a screen at a time, down and up again: what the resident
// memory grows by over the wallet's screen as first shown.
void historyScrolled(benchmark::State& state)
{
    SlowWallet wallet;
    wallet.showHome();
    wallet.openDemoWallet();
    waitUntil([&] { return wallet.walletShowsItsHistory(); });
    QQuickItem* list = wallet.historyList();
    const long before = residentKiB();
    long afterFirstPass = 0;
    for (auto _ : state) {
        const qreal end = list->property("contentHeight").toReal() - list->height();
        for (qreal y = 0; y <= end; y += list->height()) {
            list->setProperty("contentY", y);
            showFrame();
        }
        list->setProperty("contentY", 0);
        showFrame();
        if (afterFirstPass == 0) {
            afterFirstPass = residentKiB();
        }
    }
    state.counters["rows"] = list->property("count").toDouble();
    state.counters["first_pass_mib"] = static_cast<double>(afterFirstPass - before) / 1024;
    state.counters["rss_growth_mib"] = static_cast<double>(residentKiB() - before) / 1024;
}
BENCHMARK(historyScrolled)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    tesku::initCryptoLibrary();
    QGuiApplication application(argc, argv);
    tesku::QmlModule::prepare();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
