/*
 * Runs BroadcastService and BalanceRepository against a local development chain that each test
 * starts afresh, with an admin client that commits blocks and injects faults. The fixture's wait
 * function replaces sleeping between looks for a transaction's block: it records each wait, can
 * hold until a given number of looks have begun, and commits a block so the next look finds the
 * transaction. Tests check the final status, code and log of each kind of operation, the number of
 * looks, the node error count after broadcasts and queries, the order in which secrets are wiped,
 * and how balance reads behave when a node fails.
 */
#include "chain/balance_repository.h"
#include "chain/broadcast_service.h"
#include "chain/network_error.h"
#include "chain/tx_journal.h"

#include "canned_http_server.h"
#include "example_genesis.h"
#include "run_task.h"
#include "running_node.h"
#include "test_client.h"
#include "wipe_recorder.h"

#include <QCoroTimer>

#include <gtest/gtest.h>

namespace tesku {
namespace {

using std::chrono::milliseconds;
using testing::runTask;

using namespace devnode::test::genesis;
// The number of looks a send makes before it reports its transaction as unknown: the follow limit
// divided by the pause between looks.
const std::size_t looksUntilUnknown = BroadcastService::followLimit / BroadcastService::followInterval;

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

// Both tasks exist before the first is awaited, so both sends can reach their first look together.
// The results come back in argument order.
QCoro::Task<std::pair<BroadcastResult, BroadcastResult>> both(
    QCoro::Task<BroadcastResult> first, QCoro::Task<BroadcastResult> second)
{
    BroadcastResult firstResult = co_await std::move(first);
    BroadcastResult secondResult = co_await std::move(second);
    co_return std::pair { std::move(firstResult), std::move(secondResult) };
}

class BroadcastServiceTest : public ::testing::Test {
protected:
    devnode::test::RunningNode chain;
    devnode::test::TestClient admin { chain.host(), chain.port() };
    // Each test has its own node manager, so error counts and the active node start fresh.
    NodeManager nodes { NodeManagerConfig { {}, 8000, {} } };
    std::vector<milliseconds> waits;
    // Each look for the block makes one first instead of sleeping, so the transaction is found at once.
    bool blockWhileWaiting = true;
    // Holds the blocks back until this many looks have started, a little real time at a time.
    std::size_t holdBlocksUntilLooks = 0;
    // With the default flags, every wait commits one block, so each send finds its transaction at
    // its first look.
    BroadcastService service { nodes, [this](milliseconds wait) -> QCoro::Task<> {
                                  waits.push_back(wait);
                                  // With holdBlocksUntilLooks at 2, the first send's look waits in
                                  // 5 ms steps until the second send has begun its look. Then both
                                  // commit, and both transactions share a block.
                                  while (waits.size() < holdBlocksUntilLooks) {
                                      co_await QCoro::sleepFor(milliseconds(5));
                                  }
                                  if (blockWhileWaiting) {
                                      admin.commitBlock();
                                  }
                              } };

    void SetUp() override { nodes.init({ directNode(localUrl()) }); }

    [[nodiscard]] QString localUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(chain.port()); }
    [[nodiscard]] nlohmann::json query(const std::string& path) const { return admin.get(path).json(); }
    // Queries the chain by the hash the service reported, so a found record proves the locally
    // computed hash matches the chain's.
    [[nodiscard]] nlohmann::json onChain(const BroadcastResult& result) const
    {
        return query("/cosmos/tx/v1beta1/txs/" + result.txhash.toStdString());
    }
    // The account sequence is a decimal string in the JSON and is parsed to an unsigned integer.
    [[nodiscard]] std::uint64_t sequenceOf(const QString& address) const
    {
        return std::stoull(query("/cosmos/auth/v1beta1/accounts/" + address.toStdString())
                               .at("account")
                               .at("sequence")
                               .get<std::string>());
    }
};

TEST_F(BroadcastServiceTest, FollowsASendToItsBlock)
{
    const BroadcastResult sent
        = runTask(service.send(transfer(demoAddress, QStringLiteral("1000000000")), secret(demoMnemonic)));
    EXPECT_EQ(sent.status, TxStatus::included) << sent.rawLog.toStdString();
    EXPECT_EQ(sent.code, 0);
    // Exactly one wait, of the follow interval: the block committed during that wait held the
    // transaction.
    EXPECT_EQ(waits, std::vector<milliseconds> { BroadcastService::followInterval });
    EXPECT_EQ(onChain(sent).at("tx_response").at("code").get<int>(), 0) << "the local hash is the chain's";
}

TEST_F(BroadcastServiceTest, AccountNumberZeroSignsTheCanonicalDocument)
{
    const BroadcastResult sent
        = runTask(service.send(transfer(firstAccount, QStringLiteral("1")), secret(firstAccountMnemonic)));
    EXPECT_EQ(sent.status, TxStatus::included) << sent.rawLog.toStdString();
}

TEST_F(BroadcastServiceTest, EveryKindIsIncluded)
{
    // The recipient account serves as the grantee of the permissions grant.
    const QString host = recipient;
    const std::vector<std::pair<const char*, std::function<QCoro::Task<BroadcastResult>()>>> operations = {
        { "vote",
            [&] {
                return service.vote({ .voter = demoAddress, .option = VoteOption::yes, .proposalId = votingProposal },
                    secret(demoMnemonic));
            } },
        { "unjail", [&] { return service.unjail(demoAddress, secret(demoMnemonic)); } },
        { "grant",
            [&] {
                return service.grantMlOpsPermissions({ .granter = demoAddress, .grantee = host }, secret(demoMnemonic));
            } },
        { "deposit",
            [&] {
                return service.depositCollateral(
                    { .participant = demoAddress, .amountNtesku = QStringLiteral("5000000000") }, secret(demoMnemonic));
            } },
        { "withdraw",
            [&] {
                return service.withdrawCollateral(
                    { .participant = demoAddress, .amountNtesku = QStringLiteral("1000000000") }, secret(demoMnemonic));
            } },
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        const BroadcastResult result = runTask(operation());
        EXPECT_EQ(result.status, TxStatus::included) << result.rawLog.toStdString();
    }
    // One wait per operation: each transaction was in the block committed during its first wait.
    EXPECT_EQ(waits.size(), operations.size()) << "each found at its first look";
    // The unjail above succeeded, so the validator now reads as not jailed.
    EXPECT_FALSE(query("/cosmos/staking/v1beta1/validators/" + demoOperator.toStdString())
                     .at("validator")
                     .at("jailed")
                     .get<bool>());
    // Fetches this sender's grant transactions, newest first, so index 0 is the one just sent.
    const nlohmann::json grants = query("/cosmos/tx/v1beta1/txs?query=message.action%3D%27/"
                                        "cosmos.authz.v1beta1.MsgGrant%27%20AND%20message.sender%3D%27"
        + demoAddress.toStdString() + "%27&order_by=ORDER_BY_DESC&pagination.limit=50");
    // The grant call packs all of its permissions into a single transaction with this many
    // messages.
    EXPECT_EQ(grants.at("txs").at(0).at("body").at("messages").size(), 27U);
}

TEST_F(BroadcastServiceTest, TheBlocksVerdictIsTheOutcome)
{
    // Accepted at broadcast, refused when executed: the funds are checked in the block.
    const BroadcastResult tooMuch
        = runTask(service.send(transfer(demoAddress, QStringLiteral("999999999999999999")), secret(demoMnemonic)));
    EXPECT_EQ(tooMuch.status, TxStatus::failed);
    EXPECT_EQ(tooMuch.code, 5);
    EXPECT_TRUE(tooMuch.rawLog.contains(QStringLiteral("insufficient funds"))) << tooMuch.rawLog.toStdString();

    // The admin clears the validator's jailed state first, so the chain refuses the unjail with a
    // nonzero code and a log.
    ASSERT_EQ(admin.send("PUT", "/admin/validators/" + demoOperator.toStdString(), R"({"jailed":false})").status, 200);
    const BroadcastResult notJailed = runTask(service.unjail(demoAddress, secret(demoMnemonic)));
    EXPECT_EQ(notJailed.status, TxStatus::failed);
    EXPECT_NE(notJailed.code, 0);
    EXPECT_FALSE(notJailed.rawLog.isEmpty());
}

TEST_F(BroadcastServiceTest, NoBlockInTimeIsUnknownNotFailed)
{
    // No block is ever committed while waiting, so every look comes back empty.
    blockWhileWaiting = false;
    const BroadcastResult unconfirmed
        = runTask(service.send(transfer(demoAddress, QStringLiteral("1")), secret(demoMnemonic)));
    EXPECT_EQ(unconfirmed.status, TxStatus::unknown);
    // The send keeps looking until the follow limit runs out, then reports unknown rather than
    // failed.
    EXPECT_EQ(waits.size(), looksUntilUnknown);
    admin.commitBlock();
    EXPECT_EQ(onChain(unconfirmed).at("tx_response").at("code").get<int>(), 0)
        << "the hash it reports finds the transaction once its block comes";
}

TEST_F(BroadcastServiceTest, ARefusalAtBroadcastIsFailedAtOnce)
{
    // Another copy of the wallet has a transaction of the same account waiting for its block,
    // so this one signs the sequence that transaction took.
    NodeManager otherNodes(NodeManagerConfig { {}, 8000, {} });
    otherNodes.init({ directNode(localUrl()) });
    // This second service's wait commits nothing, so its transaction stays pending and holds the
    // account's next sequence.
    BroadcastService other(otherNodes, [](milliseconds) -> QCoro::Task<> { co_return; });
    ASSERT_EQ(runTask(other.send(transfer(demoAddress, QStringLiteral("1")), secret(demoMnemonic))).status,
        TxStatus::unknown);

    // Raises the error count first, so the zero at the end shows that a refusal at broadcast
    // counts as an answer and resets the count.
    nodes.reportError();
    const BroadcastResult stale
        = runTask(service.send(transfer(demoAddress, QStringLiteral("2")), secret(demoMnemonic)));
    EXPECT_EQ(stale.status, TxStatus::failed);
    // The chain's refusal, code 32 with a sequence mismatch in its log, becomes a failed status
    // with no look for a block.
    EXPECT_EQ(stale.code, 32);
    EXPECT_TRUE(stale.rawLog.contains(QStringLiteral("account sequence mismatch"))) << stale.rawLog.toStdString();
    EXPECT_TRUE(waits.empty()) << "a refused transaction is not looked for";
    EXPECT_EQ(nodes.errorCount(), 0) << "a refusal is an answer";
}

TEST_F(BroadcastServiceTest, TwoSendsWithinOneBlockBothGoThrough)
{
    const std::uint64_t before = sequenceOf(demoAddress);
    // No block until both transactions are waiting for one.
    holdBlocksUntilLooks = 2;
    const auto [first, second]
        = runTask(both(service.send(transfer(demoAddress, QStringLiteral("1")), secret(demoMnemonic)),
            service.send(transfer(demoAddress, QStringLiteral("2")), secret(demoMnemonic))));
    EXPECT_EQ(first.status, TxStatus::included) << first.rawLog.toStdString();
    EXPECT_EQ(second.status, TxStatus::included) << second.rawLog.toStdString();
    // The sequence grows by two, so the second of two sends in flight signed the next sequence
    // rather than repeating the first's.
    EXPECT_EQ(sequenceOf(demoAddress), before + 2);

    holdBlocksUntilLooks = 0;
    const BroadcastResult third
        = runTask(service.send(transfer(demoAddress, QStringLiteral("3")), secret(demoMnemonic)));
    // Once both transactions are settled, a plain send signs with the chain's current sequence
    // again.
    EXPECT_EQ(third.status, TxStatus::included) << "settled sequences are not held: " << third.rawLog.toStdString();
}

TEST_F(BroadcastServiceTest, ABroadcastAnsweredTooLateIsLookedUp)
{
    // Every limit here is shorter than the 2000 ms delay injected below on broadcast requests, so
    // the broadcast answer arrives too late.
    const RequestLimits shortWait { milliseconds(1000), milliseconds(700), milliseconds(1500), 8 * 1024 * 1024 };
    NodeManager impatient(NodeManagerConfig { {}, 8000, NodeClientLimits { shortWait, shortWait } });
    impatient.init({ directNode(localUrl()) });
    BroadcastService lookingUp(impatient, [this](milliseconds) -> QCoro::Task<> {
        admin.commitBlock();
        co_return;
    });
    ASSERT_EQ(
        admin.send("PUT", "/admin/faults", R"({"latency_ms":2000,"delay_matching":"POST /cosmos/tx"})").status, 200);

    const BroadcastResult sent
        = runTask(lookingUp.send(transfer(demoAddress, QStringLiteral("7")), secret(demoMnemonic)));
    // The broadcast timed out, yet the transaction was executed, so looking it up by hash reports
    // it as included.
    EXPECT_EQ(sent.status, TxStatus::included) << "executed by the chain: never told as failed";
    EXPECT_EQ(impatient.errorCount(), 1) << "the node did not answer in time";
}

TEST_F(BroadcastServiceTest, NothingIsSentWithoutANodeOrAnAccount)
{
    NodeManager empty(NodeManagerConfig { {}, 8000, {} });
    BroadcastService withoutNode(empty);
    try {
        // A manager with no node throws before anything is signed or sent.
        static_cast<void>(runTask(withoutNode.send(transfer(demoAddress, QStringLiteral("1")), secret(demoMnemonic))));
        ADD_FAILURE() << "sent without a node";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "No active node");
    }

    // The error count is raised to 1 first, so the unchanged count after the account query's HTTP
    // failure shows that the failure neither adds to nor resets it.
    nodes.reportError();
    EXPECT_THROW(
        static_cast<void>(runTask(service.send(transfer(unknownAccount, QStringLiteral("1")), secret(demoMnemonic)))),
        HttpError);
    EXPECT_EQ(nodes.errorCount(), 1) << "an account query failure says nothing about the node";
}

TEST_F(BroadcastServiceTest, AnUnreadableAnswerIsLookedUpAndTheKeyStillWiped)
{
    // A node that answers the account query, and every other request with the same text.
    const QByteArray account = R"({"account":{"account_number":"7","sequence":"10"}})";
    // Every request to this server gets the same account JSON. The account query is readable, but
    // the broadcast answer and each lookup answer are not.
    const test::CannedHttpServer broken(
        "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(account.size()) + "\r\n\r\n" + account);
    NodeManager brokenNodes(NodeManagerConfig { {}, 8000, {} });
    brokenNodes.init({ directNode(broken.url()) });
    std::size_t looks = 0;
    BroadcastService brokenService(brokenNodes, [&looks](milliseconds) -> QCoro::Task<> {
        ++looks;
        co_return;
    });
    const testing::WipeRecorder wipes;
    const BroadcastResult result
        = runTask(brokenService.send(transfer(demoAddress, QStringLiteral("1")), secret(demoMnemonic)));
    // The answer to the broadcast cannot be read, so the send looks by the hash it computed
    // itself, 64 characters long, until the limit and then reports unknown.
    EXPECT_EQ(result.status, TxStatus::unknown);
    EXPECT_EQ(result.txhash.size(), 64);
    EXPECT_EQ(looks, looksUntilUnknown);
    // Only the unreadable broadcast answer counts as a node error, not the looks that followed it.
    EXPECT_EQ(brokenNodes.errorCount(), 1);
    // At least one 32-byte release is recorded as the private key, and every recorded secret ends
    // up wiped.
    EXPECT_GE(wipes.releasedOfSize(32), 1U) << "the private key";
    EXPECT_TRUE(wipes.allWiped());
}

// Counts, when a signed transaction is kept just before it leaves, the secrets wiped by then.
class WipesBeforeTheBroadcast final : public TxJournal {
public:
    explicit WipesBeforeTheBroadcast(const testing::WipeRecorder& wipes)
        : m_wipes(wipes)
    {
    }

    // The journal opens the record just before the transaction leaves. Both counts are sampled at
    // that moment.
    QCoro::Task<void> open(TxRecord /*record*/) override
    {
        privateKeys = m_wipes.releasedOfSize(32);
        // The phrase's buffer holds its text and the terminating zero.
        phrases = m_wipes.releasedOfSize(demoMnemonic.toStdString().size() + 1);
        co_return;
    }
    void update(const TxRecord& /*record*/) override { }

    std::optional<std::size_t> privateKeys;
    std::optional<std::size_t> phrases;

private:
    const testing::WipeRecorder& m_wipes;
};

TEST_F(BroadcastServiceTest, WipesThePhraseAndThePrivateKeyBeforeTheBroadcast)
{
    const testing::WipeRecorder wipes;
    WipesBeforeTheBroadcast journal(wipes);
    BroadcastService journaled(
        nodes,
        [this](milliseconds /*wait*/) -> QCoro::Task<> {
            admin.commitBlock();
            co_return;
        },
        &journal);
    const BroadcastResult sent
        = runTask(journaled.send(transfer(demoAddress, QStringLiteral("1")), secret(demoMnemonic)));
    EXPECT_EQ(sent.status, TxStatus::included);
    ASSERT_TRUE(journal.privateKeys.has_value()) << "the transaction was kept before it left";
    // The private key was already wiped when the record was opened, before the broadcast.
    EXPECT_GE(*journal.privateKeys, 1U) << "the private key";
    // The phrase buffer was wiped exactly once by that point.
    EXPECT_EQ(journal.phrases, 1U) << "the phrase";
    EXPECT_TRUE(wipes.allWiped());
}

TEST_F(BroadcastServiceTest, AFailingNodeFailsTheBalanceAndLeavesTheLastReadWithItsTime)
{
    const QDateTime readAt(QDate(2025, 3, 1), QTime(14, 2));
    // A fixed clock, so the time of the kept read can be compared exactly.
    BalanceRepository balances(nodes, [readAt] { return readAt; });
    const BalanceModel first = runTask(balances.getBalance(demoAddress));
    EXPECT_EQ(first.spendable(), Amount("2500000000000"));
    EXPECT_EQ(first.total(), Amount("2650000000000"));

    // A failure rate of 1 makes every request to the node fail.
    ASSERT_EQ(admin.send("PUT", "/admin/faults", R"({"failure_rate":1})").status, 200);
    // A failed read throws rather than returning zero or the previous value as a fresh one.
    EXPECT_THROW(runTask(balances.getBalance(demoAddress)), NetworkError) << "no zero, no old value as new";
    const std::optional<LastRead<BalanceModel>> kept = balances.lastRead(demoAddress);
    ASSERT_TRUE(kept.has_value());
    // The last successful read is kept with the time it was taken, for the screen to show as old.
    EXPECT_EQ(kept->value, first);
    EXPECT_EQ(kept->readAt, readAt);
    EXPECT_THROW(runTask(balances.getBalance(recipient)), NetworkError);
    EXPECT_FALSE(balances.lastRead(recipient).has_value()) << "never read: nothing to stand in";
    // Both failed reads above counted against the node.
    EXPECT_EQ(nodes.errorCount(), 2);
    // A read marked uncounted still throws but leaves the error count alone.
    EXPECT_THROW(runTask(balances.getBalance(demoAddress, BalanceRepository::Failover::uncounted)), NetworkError);
    EXPECT_EQ(nodes.errorCount(), 2) << "a card's failure moves no node";

    NodeManager two(NodeManagerConfig { {}, 8000, {} });
    two.init({ directNode(QStringLiteral("http://127.0.0.1:%1").arg(chain.port())),
        directNode(QStringLiteral("http://127.0.0.1:1")) });
    BalanceRepository failing(two);
    // The first node still has every request failing. Three failures in a row move the manager to
    // the second node.
    for (int i = 0; i < 3; ++i) {
        EXPECT_THROW(runTask(failing.getBalance(demoAddress)), NetworkError);
    }
    EXPECT_EQ(two.activeIndex(), 1U) << "three failures in a row switch nodes";

    NodeManager none(NodeManagerConfig { {}, 8000, {} });
    BalanceRepository withoutNode(none);
    // Without a node the read throws a plain Error and counts no node failure.
    EXPECT_THROW(runTask(withoutNode.getBalance(demoAddress)), Error);
    EXPECT_EQ(none.errorCount(), 0) << "no node, no failure of one";

    ASSERT_EQ(admin.send("DELETE", "/admin/faults", "").status, 200);
    // After the faults are removed, an uncounted read succeeds with the first balance and leaves
    // the count at 2.
    EXPECT_EQ(runTask(balances.getBalance(demoAddress, BalanceRepository::Failover::uncounted)), first);
    EXPECT_EQ(nodes.errorCount(), 2) << "nor does its success reset the count";
}

} // namespace
} // namespace tesku
