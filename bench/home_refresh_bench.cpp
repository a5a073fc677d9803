// What a person waits for on a node 100 ms away: the home screen's refresh with 1, 10 or 100
// wallets, and a wallet's opening. The in-process devnode counts the requests it receives;
// the round trips are the time taken over the node's latency.
#include "chain/balance_repository.h"
#include "state/balance_notifier.h"
#include "state/tx_history_notifier.h"

#include "example_genesis.h"
#include "run_task.h"
#include "running_node.h"
#include "test_client.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <vector>

namespace {

namespace genesis = tesku::devnode::test::genesis;

constexpr int latencyMs = 100;

// The cards a home window builds: those in view and the list's margin above and below.
constexpr int cardsBuilt = 10;

const QString cardAddress = genesis::demoAddress;

/// A devnode whose every chain reply comes `latencyMs` late, and a node manager on it.
class SlowNode {
public:
    SlowNode()
    {
        const tesku::devnode::test::TestClient admin(m_chain.host(), m_chain.port());
        const auto set = admin.send("PUT", "/admin/faults", R"({"latency_ms":)" + std::to_string(latencyMs) + "}");
        if (set.status != 200) {
            throw std::runtime_error("The devnode refused its latency: " + set.body);
        }
        m_nodes.init({ tesku::NodeModel(
            QStringLiteral("http://127.0.0.1:%1").arg(m_chain.port()), QStringLiteral("local"), /*proxyMode=*/false) });
    }

    [[nodiscard]] tesku::NodeManager& nodes() noexcept { return m_nodes; }
    [[nodiscard]] int requests() const { return m_chain.chainRequests(); }

private:
    tesku::devnode::test::RunningNode m_chain;
    tesku::NodeManager m_nodes { tesku::NodeManagerConfig { {}, 8000, {} } };
};

/// Measures each iteration's requests and time, and reports them per refresh.
class RefreshCount {
public:
    explicit RefreshCount(const SlowNode& node)
        : m_node(node)
        , m_firstRequest(node.requests())
    {
        m_clock.start();
    }

    void report(benchmark::State& state) const
    {
        const double refreshes = static_cast<double>(state.iterations());
        const double msPerRefresh = static_cast<double>(m_clock.elapsed()) / refreshes;
        state.counters["requests"] = static_cast<double>(m_node.requests() - m_firstRequest) / refreshes;
        state.counters["round_trips"] = msPerRefresh / latencyMs;
    }

private:
    const SlowNode& m_node;
    int m_firstRequest;
    QElapsedTimer m_clock;
};

// Every card a home window builds fetches its balance at once, as the list asks for them.
QCoro::Task<> fetchCards(tesku::BalanceRepository& repository, int wallets)
{
    std::vector<QCoro::Task<tesku::BalanceModel>> fetches;
    for (int card = 0; card < std::min(wallets, cardsBuilt); ++card) {
        fetches.push_back(repository.getBalance(cardAddress, tesku::BalanceRepository::Failover::uncounted));
    }
    for (QCoro::Task<tesku::BalanceModel>& fetch : fetches) {
        co_await std::move(fetch);
    }
}

void homeRefresh(benchmark::State& state)
{
    SlowNode node;
    tesku::BalanceRepository repository(node.nodes());
    const RefreshCount count(node);
    for (auto _ : state) {
        tesku::testing::runTask(fetchCards(repository, static_cast<int>(state.range(0))));
    }
    count.report(state);
    state.counters["wallets"] = static_cast<double>(state.range(0));
}
BENCHMARK(homeRefresh)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

template <typename Notifier> void waitUntilLoaded(const Notifier& notifier)
{
    while (notifier.state().isLoading()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

// A wallet opened from its card: its balance, just read by the card, and its whole history.
void openWallet(benchmark::State& state)
{
    SlowNode node;
    tesku::BalanceRepository repository(node.nodes());
    tesku::testing::runTask(fetchCards(repository, 1));
    const RefreshCount count(node);
    for (auto _ : state) {
        const tesku::BalanceNotifier balance(repository, cardAddress, std::chrono::minutes(1));
        const tesku::TxHistoryNotifier history(node.nodes(), cardAddress);
        waitUntilLoaded(balance);
        waitUntilLoaded(history);
        if (history.state().hasError()) {
            state.SkipWithError("the history could not be read");
        }
    }
    count.report(state);
}
BENCHMARK(openWallet)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
