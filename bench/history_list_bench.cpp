// What the history list costs the frame that shows it: the model taking a full history (450
// records, the most one refresh can bring) and the rows' texts a view asks for. A frame has
// 16 ms in all.
#include "model/tx_search_response.h"
#include "ui/home/tx_history_model.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

const QString wallet = QStringLiteral("tesku13dzj0wfdf74qzr6stg0h6cs4mz3ejqwfcf3vhp");
constexpr int fullHistory = 450;

std::vector<tesku::TxHistoryItem> history()
{
    std::vector<tesku::TxHistoryItem> items;
    for (int i = 0; i < fullHistory; ++i) {
        const std::string tx = R"({"body":{"messages":[{"@type":"/cosmos.bank.v1beta1.MsgSend","from_address":")"
            + (i % 2 == 0 ? wallet.toStdString() : std::string("tesku1xgu42v2e4gzegftgdhx27yzdljxmf23m6mcc00"))
            + R"(","to_address":"tesku1p4s436ahct0csyfzl77ryc3snqcldwdw6623cw","amount":[{"denom":"ntesku","amount":")"
            + std::to_string(1'000'000 * (i + 1)) + R"("}]}],"memo":"rent"}})";
        const std::string response = R"({"txhash":"H)" + std::to_string(i) + R"(","height":")"
            + std::to_string(5000 - i) + R"(","code":0,"timestamp":"2024-03-20T11:58:00Z"})";
        const std::string reply = R"({"txs":[)" + tx + R"(],"tx_responses":[)" + response + "]}";
        const std::vector<tesku::TxHistoryItem> records
            = tesku::readTxSearchReply(reply, tesku::TxSearchKind::transfers, wallet);
        items.insert(items.end(), records.begin(), records.end());
    }
    return items;
}

/// Reads every role of `rows` rows, as delegates being built do.
void readRows(const tesku::TxHistoryModel& model, int rows)
{
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = model.index(row);
        for (int role = tesku::TxHistoryModel::TitleRole; role <= tesku::TxHistoryModel::AmountRole; ++role) {
            benchmark::DoNotOptimize(model.data(index, role));
        }
    }
}

tesku::TxHistoryModel::Clock clock()
{
    return [] { return QDateTime(QDate(2024, 3, 21), QTime(9, 0)); };
}

// A refresh arriving, then the dozen rows a window shows built at once.
void historyArrivesAndShows(benchmark::State& state)
{
    const std::vector<tesku::TxHistoryItem> items = history();
    tesku::TxHistoryModel model(wallet, clock());
    for (auto _ : state) {
        model.setItems(items);
        readRows(model, 12);
    }
}
BENCHMARK(historyArrivesAndShows)->Unit(benchmark::kMicrosecond);

// Every row at once: the worst a view could ask of one frame, were it not virtualised.
void everyRowBuilt(benchmark::State& state)
{
    const std::vector<tesku::TxHistoryItem> items = history();
    tesku::TxHistoryModel model(wallet, clock());
    for (auto _ : state) {
        model.setItems(items);
        readRows(model, fullHistory);
    }
}
BENCHMARK(everyRowBuilt)->Unit(benchmark::kMicrosecond);

// The detail sheet of one record.
void detailSheet(benchmark::State& state)
{
    tesku::TxHistoryModel model(wallet, clock());
    model.setItems(history());
    for (auto _ : state) {
        benchmark::DoNotOptimize(model.detail(fullHistory / 2));
    }
}
BENCHMARK(detailSheet)->Unit(benchmark::kMicrosecond);

} // namespace
