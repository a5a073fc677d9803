// A genesis that asks for many accounts and a long history gets them, every kind of row
// included, findable by the searches a wallet runs.

#include "example_genesis.h"
#include "running_node.h"
#include "test_client.h"

#include "chain/genesis.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <stdexcept>

namespace tesku::devnode::test {
namespace {

using nlohmann::json;

// Eleven kinds in turn, so 220 transactions hold twenty of each.
const std::string generation = R"({"generated":{"accounts":"30","transactions":"220","wallets":[")"
    + genesis::demoAddress.toStdString() + R"("]}})";

// Asks for one row only, because total counts every match whatever the page limit. The total comes
// back as a JSON string; the implicit conversion would throw if it were not one.
std::string searchTotal(const TestClient& client, const std::string& query)
{
    return client.get("/cosmos/tx/v1beta1/txs?query=" + query + "&pagination.limit=1").json()["total"];
}

TEST(GeneratedHistory, AddsAccountsAndTwentyRowsOfEveryKindToTheWalletsHistory)
{
    const RunningNode plain;
    // An hour between blocks means no block commits during the test, which keeps counts stable
    // between the plain and generated nodes. It uses one listener, no shared port and the genesis
    // patched with the generation request.
    const RunningNode generated(1, std::chrono::hours(1), false, generation);
    const TestClient before(plain.host(), plain.port());
    const TestClient after(generated.host(), generated.port());
    const std::string demo = genesis::demoAddress.toStdString();
    // Builds an encoded query that joins a message action and the demo sender with AND.
    const auto actionBy = [&demo](const std::string& action) {
        return "message.action%3D%27" + action + "%27%20AND%20message.sender%3D%27" + demo + "%27";
    };
    // Each pair is a query and the number of rows that generation adds to its total.
    const std::pair<std::string, unsigned long> searches[] = {
        { actionBy("/cosmos.bank.v1beta1.MsgSend"), 20 },
        // Sends in, and the contract's withdrawals.
        { "transfer.recipient%3D%27" + demo + "%27", 40 },
        { actionBy("/cosmos.gov.v1.MsgVote"), 20 },
        { actionBy("/cosmos.slashing.v1beta1.MsgUnjail"), 20 },
        { actionBy("/cosmos.authz.v1beta1.MsgGrant"), 20 },
        { actionBy("/inference.collateral.MsgDepositCollateral"), 20 },
        { actionBy("/inference.collateral.MsgWithdrawCollateral"), 20 },
        { "vest_reward.participant%3D%27" + demo + "%27", 20 },
        { actionBy("/cosmwasm.wasm.v1.MsgExecuteContract"), 40 },
    };
    for (const auto& [query, added] : searches) {
        // Compares against the plain node so rows already in the example genesis are not counted.
        EXPECT_EQ(std::stoul(searchTotal(after, query)), std::stoul(searchTotal(before, query)) + added) << query;
    }
    // Nine of the eleven kinds are the wallet's own: its sequence counts them.
    const auto sequence = [&demo](const TestClient& client) {
        return std::stoull(
            client.get("/cosmos/auth/v1beta1/accounts/" + demo).json()["account"]["sequence"].get<std::string>());
    };
    // Nine own kinds times twenty rows each gives 180 more sequence steps.
    EXPECT_EQ(sequence(after), sequence(before) + 180);

    std::ifstream file(TESKU_DEVNODE_GENESIS);
    json document = json::parse(file);
    // Repeats the node's genesis construction so the loader's result can be inspected directly.
    document.merge_patch(json::parse(generation));
    const Genesis loaded = GenesisLoader::fromJson(document.dump());
    const Genesis example = GenesisLoader::fromFile(TESKU_DEVNODE_GENESIS);
    EXPECT_EQ(loaded.ledger.accounts.size(), example.ledger.accounts.size() + 30);
    // ASSERT because the loop below walks the history and the counts after it depend on this size.
    ASSERT_EQ(loaded.history.size(), example.history.size() + 220);
    std::set<std::string> hashes;
    std::size_t failed = 0;
    for (const IncludedTx& tx : loaded.history) {
        hashes.insert(tx.hash);
        failed += tx.code != 0 ? 1 : 0;
        // Every row must lie below the genesis height, in a block already committed.
        EXPECT_LT(tx.height, loaded.height);
    }
    EXPECT_EQ(hashes.size(), loaded.history.size()) << "every row its own hash";
    // One of the eleven kinds is a failing send, repeated twenty times.
    EXPECT_EQ(failed, 20U) << "a failed send among the kinds";
    for (const auto& [address, account] : loaded.ledger.accounts) {
        // Only the generated accounts are queried, and the node must serve each one.
        if (!example.ledger.accounts.contains(address)) {
            EXPECT_EQ(after.get("/cosmos/auth/v1beta1/accounts/" + address).status, 200) << address;
        }
    }
}

TEST(GeneratedHistory, RefusesARequestItCannotMeet)
{
    // Each request breaks a rule: zero accounts, a non-numeric count, a transaction count refused
    // for two accounts, and a wallet that is not a valid address.
    for (const std::string request : { R"({"accounts":"0","transactions":"5"})", R"({"accounts":"x"})",
             R"({"accounts":"2","transactions":"5000"})", R"({"accounts":"2","wallets":["tesku1nonsense"]})" }) {
        std::ifstream file(TESKU_DEVNODE_GENESIS);
        json document = json::parse(file);
        // Replaces the whole generated object instead of merging into it.
        document["generated"] = json::parse(request);
        EXPECT_THROW(static_cast<void>(GenesisLoader::fromJson(document.dump())), std::runtime_error) << request;
    }
}

} // namespace
} // namespace tesku::devnode::test
