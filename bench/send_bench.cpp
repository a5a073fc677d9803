// A send end to end against an in-process devnode over loopback: the account query, the key
// derivation, signing and the broadcast.
#include "chain/broadcast_service.h"

#include "example_genesis.h"
#include "run_task.h"
#include "running_node.h"
#include "test_client.h"

#include <benchmark/benchmark.h>

namespace {

namespace genesis = tesku::devnode::test::genesis;

void sendEndToEnd(benchmark::State& state)
{
    const tesku::devnode::test::RunningNode chain;
    const tesku::devnode::test::TestClient admin(chain.host(), chain.port());
    tesku::NodeManager nodes(tesku::NodeManagerConfig { {}, 8000, {} });
    nodes.init({ tesku::NodeModel(QStringLiteral("http://127.0.0.1:%1").arg(chain.port()), QStringLiteral("local"),
        /*proxyMode=*/false) });
    const tesku::BroadcastService service(nodes);
    for (auto _ : state) {
        tesku::Transfer transfer {
            .fromAddress = genesis::demoAddress, .toAddress = genesis::recipient, .amountNtesku = QStringLiteral("1")
        };
        tesku::SecretString phrase(genesis::demoMnemonic.toStdString());
        const tesku::BroadcastResult result
            = tesku::testing::runTask(service.send(std::move(transfer), std::move(phrase)));
        if (result.code != 0) {
            state.SkipWithError("the node refused the send");
        }
        state.PauseTiming();
        admin.commitBlock(); // the next send signs with the next sequence
        state.ResumeTiming();
    }
}
BENCHMARK(sendEndToEnd)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
