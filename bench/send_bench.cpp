// A send end to end against an in-process devnode over loopback: the account query, the key
// derivation, signing, the broadcast and the look that finds it in its block. The block is
// made at that look rather than waited for, so the chain's block time is left out.
#include "chain/broadcast_service.h"

#include "example_genesis.h"
#include "run_task.h"
#include "running_node.h"
#include "test_client.h"

#include <benchmark/benchmark.h>

namespace {

namespace genesis = tesku::devnode::test::genesis;

// One base unit from the demo account, which the chain must include.
void sendOneBaseUnit(tesku::BroadcastService& service, benchmark::State& state)
{
    tesku::Transfer transfer {
        .fromAddress = genesis::demoAddress, .toAddress = genesis::recipient, .amountNtesku = QStringLiteral("1")
    };
    tesku::SecretString phrase(genesis::demoMnemonic.toStdString());
    const tesku::BroadcastResult result = tesku::testing::runTask(service.send(std::move(transfer), std::move(phrase)));
    if (result.status != tesku::TxStatus::included) {
        state.SkipWithError("the chain did not include the send");
    }
}

void sendEndToEnd(benchmark::State& state)
{
    const tesku::devnode::test::RunningNode chain;
    const tesku::devnode::test::TestClient admin(chain.host(), chain.port());
    tesku::NodeManager nodes(tesku::NodeManagerConfig { {}, 8000, {} });
    nodes.init({ tesku::NodeModel(QStringLiteral("http://127.0.0.1:%1").arg(chain.port()), QStringLiteral("local"),
        /*proxyMode=*/false) });
    tesku::BroadcastService service(nodes, [&admin](std::chrono::milliseconds) -> QCoro::Task<> {
        admin.commitBlock();
        co_return;
    });
    for (auto _ : state) {
        sendOneBaseUnit(service, state);
    }
}
BENCHMARK(sendEndToEnd)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a person waits from the confirmed PIN to the outcome on a chain that makes a block
// every second: signing, the broadcast, and the looks until the block has it.
void sendToTheBlockOfAOneSecondChain(benchmark::State& state)
{
    const tesku::devnode::test::RunningNode chain(1, std::chrono::seconds(1));
    tesku::NodeManager nodes(tesku::NodeManagerConfig { {}, 8000, {} });
    nodes.init({ tesku::NodeModel(QStringLiteral("http://127.0.0.1:%1").arg(chain.port()), QStringLiteral("local"),
        /*proxyMode=*/false) });
    tesku::BroadcastService service(nodes);
    for (auto _ : state) {
        sendOneBaseUnit(service, state);
    }
}
BENCHMARK(sendToTheBlockOfAOneSecondChain)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace
