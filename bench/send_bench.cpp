// A send end to end against an in-process devnode over loopback: the account query, the key
// derivation, signing and the broadcast.
#include "chain/broadcast_service.h"

#include "run_task.h"
#include "running_node.h"
#include "test_client.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

const QString demo = QStringLiteral("tesku13dzj0wfdf74qzr6stg0h6cs4mz3ejqwfcf3vhp");
const QString demoMnemonic = QStringLiteral("topic fan pipe tag knee service candy absent track remember settle warfare "
                                            "tobacco fatigue execute flame damage rather slot capable secret provide "
                                            "moon chicken");

void sendEndToEnd(benchmark::State& state)
{
    const tesku::devnode::test::RunningNode chain;
    const tesku::devnode::test::TestClient admin(chain.host(), chain.port());
    tesku::NodeManager nodes(tesku::NodeManagerConfig{{}, 8000, {}});
    nodes.init({tesku::NodeModel(QStringLiteral("http://127.0.0.1:%1").arg(chain.port()), QStringLiteral("local"),
                                 /*proxyMode=*/false)});
    const tesku::BroadcastService service(nodes);
    for (auto _ : state) {
        const tesku::BroadcastResult result = tesku::testing::runTask(
            service.send(demo, QStringLiteral("tesku1xgu42v2e4gzegftgdhx27yzdljxmf23m6mcc00"), QStringLiteral("1"),
                         demoMnemonic));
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

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
