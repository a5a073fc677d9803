// A full history refresh: nine search replies of 50 transactions each, in realistic shapes,
// read, joined, parsed by kind, merged and sorted; and its floor, a plain simdjson parse of the
// same bytes, which the refresh reports itself against.
#include "model/tx_search_response.h"

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

// Written into every generated event and also passed to readTxSearchReply as the wallet whose
// history is read.
const QString wallet = QStringLiteral("tesku13dzj0wfdf74qzr6stg0h6cs4mz3ejqwfcf3vhp");

// Values are pasted in without JSON escaping, so callers pass text with no quotes or backslashes;
// for example event("t", {{"k","v"}}) gives
// {"type":"t","attributes":[{"key":"k","value":"v","index":true}]}.
std::string event(const std::string& type, const std::vector<std::pair<std::string, std::string>>& attributes)
{
    std::string text = R"({"type":")" + type + R"(","attributes":[)";
    for (std::size_t i = 0; i < attributes.size(); ++i) {
        // A comma goes before every attribute except the first, so the array never has a trailing
        // comma.
        text += std::string(i > 0 ? "," : "") + R"({"key":")" + attributes[i].first + R"(","value":")"
            + attributes[i].second + R"(","index":true})";
    }
    return text + "]}";
}

// One search result of about 7 KB, shaped as a Cosmos SDK node returns it: the decoded
// transaction with signer info and the execution result with its log and events.
std::pair<std::string, std::string> result(int reply, int index, const std::string& message)
{
    // The number 1000·reply + index is unique across the refresh because index stays below 50; for
    // example reply 2, index 7 gives "2007" followed by 60 'A's.
    const std::string hash = std::to_string(reply * 1000 + index) + std::string(60, 'A');
    // Height is 900000 − (50·reply + index), so all 450 heights differ and fall in
    // reply-then-index order: reply 0, index 0 gives 900000, and reply 8, index 49 gives 899551.
    const std::string height = std::to_string(900000 - reply * 50 - index);
    std::string events;
    // Nine copies of three events give 27, each followed by a comma; the vest_reward event added
    // after them takes no comma, so the list closes cleanly with 28 events.
    for (int copy = 0; copy < 9; ++copy) {
        events += event("coin_spent",
                      { { "spender", wallet.toStdString() }, { "amount", "1000ntesku" }, { "msg_index", "0" } })
            + ",";
        events += event("transfer",
                      { { "recipient", "tesku1xgu42v2e4gzegftgdhx27yzdljxmf23m6mcc00" },
                          { "sender", wallet.toStdString() }, { "amount", "1000ntesku" } })
            + ",";
        events += event("message",
                      { { "action", "/cosmos.bank.v1beta1.MsgSend" }, { "sender", wallet.toStdString() },
                          { "module", "bank" } })
            + ",";
    }
    events += event(
        "vest_reward", { { "participant", wallet.toStdString() }, { "amount", std::to_string(index) + "ntesku" } });
    const std::string tx = R"({"body":{"messages":[)" + message
        + R"(],"memo":"","timeout_height":"0","extension_options":[],"non_critical_extension_options":[]},"auth_info":{"signer_infos":[{"public_key":{"@type":"/cosmos.crypto.secp256k1.PubKey","key":"AsUiBUL6rv0Bwo3z8W62qu5RUjVfoZTqFwYKks6kBN5P"},"mode_info":{"single":{"mode":"SIGN_MODE_DIRECT"}},"sequence":")"
        + std::to_string(index)
        + R"("}],"fee":{"amount":[],"gas_limit":"10000000000000","payer":"","granter":""}},"signatures":["rC0yx6cnzOxb6ZQpQj8uqYV4uUvAk4aVbY0s8mQfMbZ0yGv8xk6W5h8GqH9zH1m3Jc8sS3yR1nK0bq3wJ7yLLw=="]})";
    // The day digit is 1 + index % 9, which ranges from 1 to 9 after the fixed "0", so the day
    // keeps two digits; for example index 10 gives 02.
    const std::string response = R"({"height":")" + height + R"(","txhash":")" + hash
        + R"(","codespace":"","code":0,"data":"12260A242F636F736D6F732E62616E6B2E763162657461312E4D736753656E64526573706F6E7365","raw_log":"","logs":[],"info":"","gas_wanted":"10000000000000","gas_used":"61234","tx":{"@type":"/cosmos.tx.v1beta1.Tx"},"timestamp":"2026-12-0)"
        + std::to_string(1 + index % 9) + R"(T10:00:00Z","events":[)" + events + "]}";
    // Returned apart because a reply lists transactions and their responses in two parallel
    // arrays.
    return { tx, response };
}

std::string reply(int number, const std::string& message)
{
    std::string txs;
    std::string responses;
    for (int index = 0; index < 50; ++index) {
        const auto [tx, response] = result(number, index, message);
        txs += std::string(index > 0 ? "," : "") + tx;
        responses += std::string(index > 0 ? "," : "") + response;
    }
    // txs[i] pairs with tx_responses[i]; with no next page, "total" matches the 50 built here.
    return R"({"txs":[)" + txs + R"(],"tx_responses":[)" + responses + R"(],"pagination":null,"total":"50"})";
}

const std::string send
    = R"({"@type":"/cosmos.bank.v1beta1.MsgSend","from_address":"tesku13dzj0wfdf74qzr6stg0h6cs4mz3ejqwfcf3vhp","to_address":"tesku1xgu42v2e4gzegftgdhx27yzdljxmf23m6mcc00","amount":[{"denom":"ntesku","amount":"1000"}]})";

// Reply numbers 0 to 8 keep hashes and heights distinct even where two replies carry the same
// kind: 0 and 1 are both transfers, and 5 and 6 are both collateral.
std::vector<std::string> refreshReplies()
{
    return {
        reply(0, send),
        reply(1, send),
        reply(2,
            R"({"@type":"/cosmos.gov.v1.MsgVote","proposal_id":"12","voter":"v","option":"VOTE_OPTION_YES","metadata":""})"),
        reply(3, R"({"@type":"/cosmos.slashing.v1beta1.MsgUnjail","validator_addr":"teskuvaloper1x"})"),
        reply(4,
            R"({"@type":"/cosmos.authz.v1beta1.MsgGrant","granter":"g","grantee":"e","grant":{"authorization":{"@type":"/cosmos.authz.v1beta1.GenericAuthorization","msg":"/x"},"expiration":"2028-01-01T00:00:00Z"}})"),
        reply(5,
            R"({"@type":"/inference.collateral.MsgDepositCollateral","participant":"p","amount":{"denom":"ntesku","amount":"5"}})"),
        reply(6,
            R"({"@type":"/inference.collateral.MsgWithdrawCollateral","participant":"p","amount":{"denom":"ntesku","amount":"5"}})"),
        reply(7,
            R"({"@type":"/inference.inference.MsgClaimRewards","creator":"tesku13dzj0wfdf74qzr6stg0h6cs4mz3ejqwfcf3vhp","epoch_index":"9"})"),
        reply(8,
            R"({"@type":"/cosmwasm.wasm.v1.MsgExecuteContract","sender":"s","contract":"c","funds":[],"msg":{"withdraw":{"amount":"42"}}})"),
    };
}

// Parses every reply into simdjson's DOM and reads nothing: what no reader can go below.
void parsePlainly(simdjson::dom::parser& parser, const std::vector<std::string>& replies)
{
    // The parser is reused across replies so that its buffers grow once rather than being
    // allocated again for each text.
    for (const std::string& text : replies) {
        simdjson::dom::element root;
        // A failed parse aborts the run, since a floor timed on input the parser rejects would
        // mean nothing.
        if (parser.parse(text).get(root) != simdjson::SUCCESS) {
            std::abort();
        }
        benchmark::DoNotOptimize(root);
    }
}

// The floor's time per refresh, in seconds, measured apart from the benchmark's own loop.
double plainParseSeconds(const std::vector<std::string>& replies)
{
    simdjson::dom::parser parser;
    // This untimed warm-up parse sizes the parser's buffers before the measured rounds.
    parsePlainly(parser, replies);
    constexpr int rounds = 200;
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < rounds; ++round) {
        parsePlainly(parser, replies);
    }
    // The total over 200 rounds is divided back down to the mean cost of one refresh, in seconds.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
}

void plainParse(benchmark::State& state)
{
    // Generating the replies outside the loop keeps that cost out of the timing.
    const std::vector<std::string> replies = refreshReplies();
    simdjson::dom::parser parser;
    for (auto _ : state) {
        parsePlainly(parser, replies);
    }
}
BENCHMARK(plainParse)->Unit(benchmark::kMillisecond);

void historyRefresh(benchmark::State& state)
{
    const std::vector<std::string> replies = refreshReplies();
    std::size_t bytes = 0;
    for (const std::string& text : replies) {
        bytes += text.size();
    }
    // This clock runs alongside the framework's own timing, so the counters below can be derived
    // from the mean wall time per refresh.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        using tesku::TxSearchKind;
        // Reads the reply at that position as the given kind, for this wallet.
        const auto read = [&](std::size_t reply, TxSearchKind kind) {
            return tesku::readTxSearchReply(replies[reply], kind, wallet);
        };
        tesku::TxHistoryResults results;
        results.transfers
            = tesku::joinTxHistory({ read(0, TxSearchKind::transfers), read(1, TxSearchKind::transfers) });
        results.votes = read(2, TxSearchKind::votes);
        results.unjails = read(3, TxSearchKind::unjails);
        results.grants = read(4, TxSearchKind::grants);
        results.collateral
            = tesku::joinTxHistory({ read(5, TxSearchKind::collateral), read(6, TxSearchKind::collateral) });
        results.vestingRewards = read(7, TxSearchKind::vestingRewards);
        results.contracts = read(8, TxSearchKind::contracts);
        const std::vector<tesku::TxHistoryItem> history = tesku::mergeTxHistory(std::move(results));
        // Nine replies × 50 results = 450, and every generated row must reach the merged history.
        if (history.size() != 450) {
            state.SkipWithError("the refresh lost rows");
        }
        benchmark::DoNotOptimize(history);
    }
    const double perRefresh = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()
        / static_cast<double>(state.iterations());
    // Average reply size in KiB, taken over the nine replies.
    state.counters["reply_kb"] = static_cast<double>(bytes) / 9.0 / 1024.0;
    // Microseconds per history row; for example, a 9 ms refresh gives 9e-3 × 1e6 / 450 = 20 µs.
    state.counters["us_per_row"] = perRefresh * 1e6 / 450.0;
    // Refresh time over the plain-parse floor, measured after the loop so it stays outside the
    // timing; a 9 ms refresh against a 3 ms floor reports 3.
    state.counters["x_plain_parse"] = perRefresh / plainParseSeconds(replies);
}
BENCHMARK(historyRefresh)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
