#include "chain/balance_repository.h"
#include "chain/broadcast_service.h"
#include "chain/network_error.h"

#include "canned_http_server.h"
#include "example_genesis.h"
#include "run_task.h"
#include "running_node.h"
#include "test_client.h"
#include "wipe_recorder.h"

#include <gtest/gtest.h>

namespace tesku {
namespace {

using testing::runTask;

using namespace devnode::test::genesis;
const QString demo = demoAddress;

NodeModel directNode(const QString& url)
{
    return NodeModel(url, url, /*proxyMode=*/false);
}

// The genesis phrases are public test data: their plain copies need no wiping.
SecretString secret(const QString& mnemonic)
{
    return SecretString(mnemonic.toStdString());
}

Transfer transfer(const QString& from, const QString& amountNtesku)
{
    return { .fromAddress = from, .toAddress = recipient, .amountNtesku = amountNtesku };
}

class BroadcastServiceTest : public ::testing::Test {
protected:
    devnode::test::RunningNode chain;
    devnode::test::TestClient admin { chain.host(), chain.port() };
    NodeManager nodes { NodeManagerConfig { {}, 8000, {} } };
    std::vector<std::chrono::milliseconds> waits;
    // The inclusion wait makes a block instead of sleeping, so the transaction is found at once.
    bool blockWhileWaiting = true;
    BroadcastService service { nodes, [this](std::chrono::milliseconds wait) -> QCoro::Task<> {
                                  waits.push_back(wait);
                                  if (blockWhileWaiting) {
                                      admin.commitBlock();
                                  }
                                  co_return;
                              } };

    void SetUp() override { nodes.init({ directNode(QStringLiteral("http://127.0.0.1:%1").arg(chain.port())) }); }

    [[nodiscard]] nlohmann::json query(const std::string& path) const { return admin.get(path).json(); }
};

TEST_F(BroadcastServiceTest, SendsAndReturnsWithoutWaitingForTheBlock)
{
    const BroadcastResult sent
        = runTask(service.send(transfer(demo, QStringLiteral("1000000000")), secret(demoMnemonic)));
    EXPECT_EQ(sent.code, 0) << sent.rawLog.toStdString();
    EXPECT_TRUE(waits.empty()) << "a send does not look for its block";
    admin.commitBlock();
    const nlohmann::json included = query("/cosmos/tx/v1beta1/txs/" + sent.txhash.toStdString());
    EXPECT_EQ(included.at("tx_response").at("code").get<int>(), 0);
}

TEST_F(BroadcastServiceTest, AccountNumberZeroSignsTheCanonicalDocument)
{
    const BroadcastResult sent
        = runTask(service.send(transfer(firstAccount, QStringLiteral("1")), secret(firstAccountMnemonic)));
    EXPECT_EQ(sent.code, 0) << sent.rawLog.toStdString();
}

TEST_F(BroadcastServiceTest, EveryKindIsAcceptedAndExecuted)
{
    const QString host = recipient;
    const std::vector<std::pair<const char*, std::function<QCoro::Task<BroadcastResult>()>>> operations = {
        { "vote",
            [&] {
                return service.vote(
                    { .voter = demo, .option = VoteOption::yes, .proposalId = votingProposal }, secret(demoMnemonic));
            } },
        { "unjail", [&] { return service.unjail(demo, secret(demoMnemonic)); } },
        { "grant",
            [&] { return service.grantMlOpsPermissions({ .granter = demo, .grantee = host }, secret(demoMnemonic)); } },
        { "deposit",
            [&] {
                return service.depositCollateral(
                    { .participant = demo, .amountNtesku = QStringLiteral("5000000000") }, secret(demoMnemonic));
            } },
        { "withdraw",
            [&] {
                return service.withdrawCollateral(
                    { .participant = demo, .amountNtesku = QStringLiteral("1000000000") }, secret(demoMnemonic));
            } },
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        BroadcastResult result = runTask(operation());
        ASSERT_EQ(result.code, 0) << result.rawLog.toStdString();
        admin.commitBlock();
        const nlohmann::json included = query("/cosmos/tx/v1beta1/txs/" + result.txhash.toStdString());
        EXPECT_EQ(included.at("tx_response").at("code").get<int>(), 0) << included.dump();
    }
    EXPECT_EQ(waits, (std::vector<std::chrono::milliseconds> { std::chrono::seconds(2), std::chrono::seconds(2) }))
        << "vote and unjail looked for their block, each found at the first attempt";
    EXPECT_FALSE(query("/cosmos/staking/v1beta1/validators/" + demoOperator.toStdString())
                     .at("validator")
                     .at("jailed")
                     .get<bool>());
    const nlohmann::json grants = query("/cosmos/tx/v1beta1/txs?query=message.action%3D%27/"
                                        "cosmos.authz.v1beta1.MsgGrant%27%20AND%20message.sender%3D%27"
        + demo.toStdString() + "%27&order_by=ORDER_BY_DESC&pagination.limit=50");
    EXPECT_EQ(grants.at("txs").at(0).at("body").at("messages").size(), 27U);
}

TEST_F(BroadcastServiceTest, WaitsForTheBlockResultOrGivesUpAfterSixLooks)
{
    // An unjail the chain refuses when it executes: the block's code is the answer.
    ASSERT_EQ(admin.send("PUT", "/admin/validators/" + demoOperator.toStdString(), R"({"jailed":false})").status, 200);
    const BroadcastResult refused = runTask(service.unjail(demo, secret(demoMnemonic)));
    EXPECT_NE(refused.code, 0);
    EXPECT_FALSE(refused.rawLog.isEmpty());

    blockWhileWaiting = false;
    waits.clear();
    const BroadcastResult unconfirmed = runTask(
        service.vote({ .voter = demo, .option = VoteOption::no, .proposalId = votingProposal }, secret(demoMnemonic)));
    EXPECT_EQ(unconfirmed.code, 0);
    EXPECT_FALSE(unconfirmed.txhash.isEmpty());
    EXPECT_EQ(waits.size(), 6U);
}

TEST_F(BroadcastServiceTest, RefusalsAreAnswersAndCountAsNodeSuccess)
{
    const BroadcastResult first = runTask(service.send(transfer(demo, QStringLiteral("1")), secret(demoMnemonic)));
    ASSERT_EQ(first.code, 0);
    nodes.reportError();
    nodes.reportError();
    // The first send is still waiting for its block, so this one signs with the same sequence.
    const BroadcastResult stale = runTask(service.send(transfer(demo, QStringLiteral("2")), secret(demoMnemonic)));
    EXPECT_EQ(stale.code, 32);
    EXPECT_TRUE(stale.rawLog.contains(QStringLiteral("account sequence mismatch"))) << stale.rawLog.toStdString();
    EXPECT_EQ(nodes.errorCount(), 0);

    admin.commitBlock();
    const BroadcastResult tooMuch
        = runTask(service.send(transfer(demo, QStringLiteral("999999999999999999")), secret(demoMnemonic)));
    ASSERT_EQ(tooMuch.code, 0) << "accepted; the funds are checked when the block executes";
    admin.commitBlock();
    EXPECT_EQ(
        query("/cosmos/tx/v1beta1/txs/" + tooMuch.txhash.toStdString()).at("tx_response").at("code").get<int>(), 5);
}

TEST_F(BroadcastServiceTest, FailuresAndTheErrorCount)
{
    NodeManager empty(NodeManagerConfig { {}, 8000, {} });
    const BroadcastService withoutNode(empty);
    try {
        static_cast<void>(runTask(withoutNode.send(transfer(demo, QStringLiteral("1")), secret(demoMnemonic))));
        ADD_FAILURE() << "sent without a node";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "No active node");
    }

    nodes.reportError();
    EXPECT_THROW(
        static_cast<void>(runTask(service.send(transfer(unknownAccount, QStringLiteral("1")), secret(demoMnemonic)))),
        HttpError);
    EXPECT_EQ(nodes.errorCount(), 1) << "an account query failure says nothing about the node";

    // A node that answers the account query but not the broadcast.
    const QByteArray account = R"({"account":{"account_number":"7","sequence":"10"}})";
    const test::CannedHttpServer broken(
        "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(account.size()) + "\r\n\r\n" + account);
    NodeManager brokenNodes(NodeManagerConfig { {}, 8000, {} });
    brokenNodes.init({ directNode(broken.url()) });
    const BroadcastService brokenService(brokenNodes);
    const testing::WipeRecorder wipes;
    EXPECT_THROW(
        static_cast<void>(runTask(brokenService.send(transfer(demo, QStringLiteral("1")), secret(demoMnemonic)))),
        Error);
    EXPECT_EQ(brokenNodes.errorCount(), 1);
    EXPECT_GE(wipes.releasedOfSize(32), 1U) << "the private key";
    EXPECT_TRUE(wipes.allWiped());
}

TEST_F(BroadcastServiceTest, WipesThePhraseAndThePrivateKeyAfterASuccessfulSend)
{
    const testing::WipeRecorder wipes;
    const BroadcastResult sent = runTask(service.send(transfer(demo, QStringLiteral("1")), secret(demoMnemonic)));
    EXPECT_EQ(sent.code, 0);
    EXPECT_GE(wipes.releasedOfSize(32), 1U) << "the private key";
    // The phrase's buffer holds its text and the terminating zero.
    EXPECT_EQ(wipes.releasedOfSize(demoMnemonic.toStdString().size() + 1), 1U) << "the phrase";
    EXPECT_TRUE(wipes.allWiped());
}

TEST_F(BroadcastServiceTest, BalancesSurviveAFailingNode)
{
    BalanceRepository balances(nodes);
    const BalanceModel first = runTask(balances.getBalance(demo));
    EXPECT_EQ(first.spendable(), Amount("2500000000000"));
    EXPECT_EQ(first.total(), Amount("2650000000000"));

    ASSERT_EQ(admin.send("PUT", "/admin/faults", R"({"failure_rate":1})").status, 200);
    EXPECT_EQ(runTask(balances.getBalance(demo)), first) << "the last good value stays";
    EXPECT_EQ(runTask(balances.getBalance(recipient)), BalanceModel::zero()) << "nothing good yet: zero";
    EXPECT_EQ(runTask(fetchBalanceOnce(nodes.client(), demo)), BalanceModel::zero()) << "the card ignores the cache";
    EXPECT_EQ(nodes.errorCount(), 2);

    NodeManager two(NodeManagerConfig { {}, 8000, {} });
    two.init({ directNode(QStringLiteral("http://127.0.0.1:%1").arg(chain.port())),
        directNode(QStringLiteral("http://127.0.0.1:1")) });
    BalanceRepository failing(two);
    for (int i = 0; i < 3; ++i) {
        static_cast<void>(runTask(failing.getBalance(demo)));
    }
    EXPECT_EQ(two.activeIndex(), 1U) << "three failures in a row switch nodes";

    ASSERT_EQ(admin.send("DELETE", "/admin/faults", "").status, 200);
    EXPECT_EQ(runTask(fetchBalanceOnce(nodes.client(), demo)), first);
}

} // namespace
} // namespace tesku
