// Queries: the reply shapes of the example genesis, both path layouts, the transaction search
// the history runs, and one state shared by several listeners.

#include "core/crypto/address_service.h"
#include "running_node.h"
#include "test_client.h"

#include "chain/genesis.h"

#include <gtest/gtest.h>

namespace tesku::devnode::test {
namespace {

using nlohmann::json;

// Loaded once at static initialization from the same file the nodes load. Expectations are
// therefore read from the genesis rather than repeated here.
const Genesis exampleGenesis = GenesisLoader::fromFile(TESKU_DEVNODE_GENESIS);
const std::string demo = exampleGenesis.demoAddress;
const std::string demoValoper = AddressService::toValoperAddress(demo);

// Each test gets a fresh node with default arguments and a client on its listener.
class QueryTest : public testing::Test {
protected:
    RunningNode node;
    TestClient client { node.host(), node.port() };
};

TEST(DemoAccount, PhraseRestoresTheFundedJailedValidatorWithCollateral)
{
    // Restoring from the phrase must reach the same address the genesis names as the demo.
    EXPECT_EQ(AddressService::fromMnemonic(exampleGenesis.demoMnemonic), demo);
    EXPECT_GT(exampleGenesis.ledger.accounts.at(demo).balance, 0);
    EXPECT_TRUE(exampleGenesis.ledger.validators.at(demoValoper).jailed);
    EXPECT_GT(exampleGenesis.ledger.collateral.at(demo), 0);
}

TEST_F(QueryTest, AccountJsonNestsBaseAccountByKind)
{
    // Pairs an address with the place its account_number sits in the reply.
    struct Case {
        std::string address;
        json::json_pointer accountNumber;
    };
    // The demo account's number is expected directly under account.
    std::vector<Case> cases { { demo, json::json_pointer("/account/account_number") } };
    // Module accounts nest a base_account, and vesting accounts nest it one level deeper under
    // base_vesting_account. Other kinds add no case.
    for (const auto& [address, account] : exampleGenesis.ledger.accounts) {
        if (account.kind == AccountKind::module) {
            cases.push_back({ address, json::json_pointer("/account/base_account/account_number") });
        } else if (account.kind == AccountKind::vesting) {
            cases.push_back(
                { address, json::json_pointer("/account/base_vesting_account/base_account/account_number") });
        }
    }
    // Guards against a genesis with too few accounts for the check to mean anything.
    ASSERT_GE(cases.size(), 3U);
    for (const auto& [address, pointer] : cases) {
        const json reply = client.get("/cosmos/auth/v1beta1/accounts/" + address).json();
        // Numbers are compared as strings, the form the reply uses.
        EXPECT_EQ(reply.at(pointer), std::to_string(exampleGenesis.ledger.accounts.at(address).number)) << address;
    }
    // Picks a ledger entry whose known flag is false. The node must answer it as missing.
    const auto unknown = std::find_if(exampleGenesis.ledger.accounts.begin(), exampleGenesis.ledger.accounts.end(),
        [](const auto& entry) { return !entry.second.known; });
    ASSERT_NE(unknown, exampleGenesis.ledger.accounts.end());
    const Reply missing = client.get("/cosmos/auth/v1beta1/accounts/" + unknown->first);
    EXPECT_EQ(missing.status, 404);
    // The error body repeats the failure as code 5 alongside the HTTP status.
    EXPECT_EQ(missing.json()["code"], 5);
}

TEST_F(QueryTest, ProxyAndDirectLayoutsServeTheSameReplies)
{
    // Each path is served both directly and under the /chain-api prefix.
    for (const std::string& path :
        { "/cosmos/bank/v1beta1/spendable_balances/" + demo, "/brellwick/inference/streamvesting/total_vesting/" + demo,
            "/brellwick/inference/collateral/collateral/" + demo, "/brellwick/inference/collateral/unbonding/" + demo,
            "/cosmos/staking/v1beta1/validators/" + demoValoper,
            std::string("/cosmos/gov/v1/proposals?proposal_status=2&pagination.limit=50"),
            std::string("/cosmos/gov/v1/proposals/1/tally") }) {
        const Reply direct = client.get(path);
        EXPECT_EQ(direct.status, 200) << path;
        // The proxy layout must return a body identical to the direct one.
        EXPECT_EQ(client.get("/chain-api" + path).body, direct.body) << path;
    }
    // Both status paths must give the same network and sync state.
    for (const std::string path : { "/status", "/chain-rpc/status" }) {
        const json status = client.get(path).json();
        EXPECT_EQ(status["result"]["node_info"]["network"], "tesku-devnet") << path;
        EXPECT_EQ(status["result"]["sync_info"]["catching_up"], false) << path;
    }
    const json participants = client.get("/v1/epochs/current/participants").json();
    EXPECT_EQ(participants["active_participants"]["participants"][0]["inference_url"], "http://127.0.0.2:8000");
    // The participants route has no /chain-api form.
    EXPECT_EQ(client.get("/chain-api/v1/epochs/current/participants").status, 404);
    for (const std::string page : { "/terms/", "/privacy/", "/tracker/" }) {
        EXPECT_EQ(client.get(page).status, 200) << page;
    }
}

TEST_F(QueryTest, LedgerRecordsHaveTheChainsShapes)
{
    EXPECT_EQ(client.get("/cosmos/bank/v1beta1/spendable_balances/" + demo).json()["balances"][0]["denom"], "ntesku");
    EXPECT_EQ(
        client.get("/brellwick/inference/streamvesting/total_vesting/" + demo).json()["total_amount"][0]["amount"],
        "150000000000");
    EXPECT_EQ(
        client.get("/brellwick/inference/collateral/collateral/" + demo).json()["amount"]["amount"], "1000000000000");
    EXPECT_EQ(
        client.get("/brellwick/inference/collateral/unbonding/" + demo).json()["unbondings"][0]["completion_epoch"],
        "58");
    EXPECT_EQ(client.get("/cosmos/staking/v1beta1/validators/" + demoValoper).json()["validator"]["jailed"], true);

    // A public key of 33 bytes, all set to 2, yields an address the genesis does not hold.
    const std::string stranger = AddressService::fromPublicKey(std::vector<std::uint8_t>(33, 2));
    // Collateral, unbonding, a validator, a proposal, its tally and a transaction, each absent.
    // The 64 'A' characters make a hash of full length that no row has.
    for (const std::string& path : { "/brellwick/inference/collateral/collateral/" + stranger,
             "/brellwick/inference/collateral/unbonding/" + stranger,
             "/cosmos/staking/v1beta1/validators/" + AddressService::toValoperAddress(stranger),
             std::string("/cosmos/gov/v1/proposals/99"), std::string("/cosmos/gov/v1/proposals/99/tally"),
             std::string("/cosmos/tx/v1beta1/txs/") + std::string(64, 'A') }) {
        const Reply reply = client.get(path);
        // Every missing record gives 404 with code 5 in the body.
        EXPECT_EQ(reply.status, 404) << path;
        EXPECT_EQ(reply.json()["code"], 5) << path;
    }
}

TEST_F(QueryTest, ProposalsFilterByStatusAndPaginate)
{
    // Filters on status 2 in reverse order. Two proposals match, and the higher id comes first.
    const json voting
        = client.get("/cosmos/gov/v1/proposals?proposal_status=2&pagination.limit=50&pagination.reverse=true")
              .json()["proposals"];
    ASSERT_EQ(voting.size(), 2U);
    EXPECT_EQ(voting[0]["id"], "4");
    EXPECT_EQ(voting[1]["id"], "3");
    EXPECT_EQ(voting[0]["status"], "PROPOSAL_STATUS_VOTING_PERIOD");
    EXPECT_TRUE(voting[0]["final_tally_result"].contains("no_with_veto_count"));

    const json firstPage = client.get("/cosmos/gov/v1/proposals?pagination.limit=2").json();
    EXPECT_EQ(firstPage["proposals"].size(), 2U);
    // A non-null next_key signals that more pages follow.
    EXPECT_FALSE(firstPage["pagination"]["next_key"].is_null());
    // With limit 2, the page after skipping four proposals must start at id 5.
    EXPECT_EQ(
        client.get("/cosmos/gov/v1/proposals?pagination.limit=2&pagination.offset=4").json()["proposals"][0]["id"],
        "5");

    const json passed = client.get("/cosmos/gov/v1/proposals/1").json()["proposal"];
    EXPECT_EQ(passed["messages"][0]["@type"], "/cosmos.upgrade.v1beta1.MsgSoftwareUpgrade");
    EXPECT_EQ(passed["final_tally_result"]["yes_count"], "41000000000000");
}

TEST_F(QueryTest, TallyAnswersWithTheProposalsCountsAndRefusesWhatItsProposalRouteRefuses)
{
    // Every genesis proposal's tally must equal its proposal's final_tally_result, wrapped under a
    // tally key.
    for (const auto& [id, proposal] : exampleGenesis.ledger.proposals) {
        const std::string path = "/cosmos/gov/v1/proposals/" + std::to_string(id);
        const Reply tally = client.get(path + "/tally");
        ASSERT_EQ(tally.status, 200) << path;
        EXPECT_EQ(tally.json(), (json { { "tally", client.get(path).json()["proposal"]["final_tally_result"] } }))
            << path;
    }
    EXPECT_EQ(client.get("/cosmos/gov/v1/proposals/2/tally").json()["tally"]["no_with_veto_count"], "2500000000000");

    // Ids that do not exist, are not numbers, are negative, or equal 2^64 and so exceed the 64-bit
    // range.
    for (const std::string id : { "99", "x1", "-1", "18446744073709551616" }) {
        const Reply proposal = client.get("/cosmos/gov/v1/proposals/" + id);
        const Reply tally = client.get("/cosmos/gov/v1/proposals/" + id + "/tally");
        // Either 400 or 404 is accepted, but the tally route must repeat the proposal route's
        // status and body exactly.
        EXPECT_TRUE(proposal.status == 400 || proposal.status == 404) << id;
        EXPECT_EQ(tally.status, proposal.status) << id;
        EXPECT_EQ(tally.body, proposal.body) << id;
    }
    // An empty id, a trailing segment and an extra segment between id and tally are all unknown
    // routes.
    for (const std::string path : { "/cosmos/gov/v1/proposals//tally", "/cosmos/gov/v1/proposals/3/tally/extra",
             "/cosmos/gov/v1/proposals/3/4/tally" }) {
        EXPECT_EQ(client.get(path).status, 404) << path;
    }
}

TEST_F(QueryTest, HistorySearchesFindEveryKindNewestFirst)
{
    // %27 closes the quoted address, and the results are ordered newest first, up to 50.
    const std::string tail = "%27&order_by=ORDER_BY_DESC&pagination.limit=50";
    const auto actionBy = [](const std::string& action) {
        // Ends with an open quote so the address appended below completes the value.
        return "?query=message.action%3D%27" + action + "%27%20AND%20message.sender%3D%27";
    };
    const std::vector<std::string> queries { actionBy("/cosmos.bank.v1beta1.MsgSend"),
        "?query=transfer.recipient%3D%27", actionBy("/cosmos.gov.v1.MsgVote"),
        actionBy("/cosmos.slashing.v1beta1.MsgUnjail"), actionBy("/cosmos.authz.v1beta1.MsgGrant"),
        actionBy("/inference.collateral.MsgDepositCollateral"), actionBy("/inference.collateral.MsgWithdrawCollateral"),
        "?query=vest_reward.participant%3D%27", actionBy("/cosmwasm.wasm.v1.MsgExecuteContract") };
    for (const auto& query : queries) {
        SCOPED_TRACE(query);
        // query + demo + tail forms one quoted value followed by the ordering and limit.
        const json reply = client.get("/cosmos/tx/v1beta1/txs" + query + demo + tail).json();
        const json& responses = reply["tx_responses"];
        ASSERT_FALSE(responses.empty());
        // txs and tx_responses run in parallel, and the body check below relies on equal length
        // and order.
        ASSERT_EQ(reply["txs"].size(), responses.size());
        for (std::size_t i = 0; i < responses.size(); ++i) {
            EXPECT_EQ(responses[i]["code"], 0);
            EXPECT_EQ(responses[i]["txhash"].get<std::string>().size(), 64U);
            EXPECT_EQ(responses[i]["tx"]["body"], reply["txs"][i]["body"]);
            EXPECT_TRUE(responses[i]["timestamp"].get<std::string>().ends_with("Z"));
            // Heights must never rise along the list, which is what newest-first means here.
            if (i > 0) {
                EXPECT_GE(std::stoull(responses[i - 1]["height"].get<std::string>()),
                    std::stoull(responses[i]["height"].get<std::string>()));
            }
        }
    }
    const json received = client.get("/cosmos/tx/v1beta1/txs?query=transfer.recipient%3D%27" + demo + tail).json();
    EXPECT_GE(received["tx_responses"].size(), 3U);
    const json limited
        = client.get("/cosmos/tx/v1beta1/txs?query=transfer.recipient%3D%27" + demo + "%27&pagination.limit=1").json();
    EXPECT_EQ(limited["tx_responses"].size(), 1U);
    // total is unaffected by page size, so a one-row page reports the same total as the full
    // search.
    EXPECT_EQ(limited["total"], received["total"]);
    // A search with no query, or with one that is not a key=value expression, is refused.
    EXPECT_EQ(client.get("/cosmos/tx/v1beta1/txs").status, 400);
    EXPECT_EQ(client.get("/cosmos/tx/v1beta1/txs?query=nonsense").status, 400);
}

TEST(SharedState, ListenersOnSeveralAddressesServeOneChain)
{
    RunningNode node(3);
    const TestClient first(node.host(0), node.port(0));
    const TestClient third(node.host(2), node.port(2));
    EXPECT_EQ(node.host(2), "127.0.0.3");
    const std::string stranger = AddressService::fromPublicKey(std::vector<std::uint8_t>(33, 3));
    // Writes through the first listener and reads through the third, so the balance can only match
    // if the state is shared.
    ASSERT_EQ(first.send("PUT", "/admin/accounts/" + stranger, json { { "balance", "77" } }.dump()).status, 200);
    EXPECT_EQ(third.get("/cosmos/bank/v1beta1/spendable_balances/" + stranger).json()["balances"][0]["amount"], "77");
    // After the commit through the first client, the third reports the new height.
    first.commitBlock();
    EXPECT_EQ(third.get("/status").json()["result"]["sync_info"]["latest_block_height"], "4201");
}

TEST(Listening, RefusesAddressesOutsideLoopback)
{
    // Built directly, without RunningNode, so listen can be called and its refusals observed.
    DevNode node(GenesisLoader::fromFile(TESKU_DEVNODE_GENESIS));
    for (const char* address : { "0.0.0.0", "192.168.1.10", "::1", "::" }) {
        // The wildcard, a LAN address and both IPv6 forms, including ::1, must each throw.
        EXPECT_THROW(node.listen(QHostAddress(QString::fromLatin1(address)), 0), std::invalid_argument) << address;
    }
    // Refused listens leave no listener behind.
    EXPECT_TRUE(node.listeners().empty());
}

} // namespace
} // namespace tesku::devnode::test
