/*
 * Drives NodeClient against two kinds of peer: a running dev node whose admin endpoint injects
 * failures, latency, hangs and cut JSON, and CannedHttpServer, which returns raw HTTP bytes no
 * real node sends on purpose. Each coroutine call is run to completion with runTask. The tests pin
 * down which calls throw, which fall back to zero, empty or nullopt, and how a TxSearchResult
 * keeps its items beside a failure. The hostile-reply test also times each call and reads
 * EventLoopWatch to bound how long the event loop was held.
 */
#include "chain/network_error.h"
#include "chain/node_client.h"
#include "core/chain_constants.h"
#include "core/crypto/address_service.h"
#include "core/crypto/hd_key_service.h"
#include "core/tx/msg_send.h"
#include "core/tx/tx_builder.h"

#include "canned_http_server.h"
#include "event_loop_watch.h"
#include "example_genesis.h"
#include "run_task.h"
#include "running_node.h"
#include "test_client.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <functional>

namespace tesku {
namespace {

using testing::runTask;

using namespace devnode::test::genesis;

// Short bounds so the failure cases end quickly; the real ones are seconds long.
NodeClientLimits shortLimits()
{
    using std::chrono::milliseconds;
    // 8 * 1024 * 1024 is 8,388,608 bytes, so the 9 * 1024 * 1024-byte bodies used below are
    // larger. The 1000 ms matches the "1 s" named in the message expected from a hung node.
    const RequestLimits limits { milliseconds(1000), milliseconds(700), milliseconds(1500), 8 * 1024 * 1024 };
    return NodeClientLimits { limits, limits };
}

// A search that heard nothing: no items, and its failure kept rather than read as "none".
bool failedWhole(const TxSearchResult& search)
{
    // Empty items alone could be a real empty history, so the failure must also be set and
    // answered false. A search with one answered and one failed request keeps answered true, as
    // the two-request test shows.
    return search.items.empty() && search.failure && !search.answered;
}

// Each test gets its own dev node. admin is declared after node, so the node exists and its host
// and port are ready when admin is built.
class NodeClientTest : public ::testing::Test {
protected:
    devnode::test::RunningNode node;
    devnode::test::TestClient admin { node.host(), node.port() };

    [[nodiscard]] QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(node.port()); }

    // ASSERT_EQ in a void helper returns only from the helper, so a refused fault setting marks
    // the test failed but the test body goes on.
    void setFaults(const std::string& json) const { ASSERT_EQ(admin.send("PUT", "/admin/faults", json).status, 200); }
};

TEST_F(NodeClientTest, AnswersThroughBothLayouts)
{
    // Each pass builds a fresh client. Proxy mode puts REST under /chain-api and RPC under
    // /chain-rpc, while direct mode uses the base URL for both.
    for (const bool proxy : { false, true }) {
        SCOPED_TRACE(proxy ? "proxy layout" : "direct layout");
        const NodeClient client(baseUrl(), proxy);
        EXPECT_EQ(client.restBaseUrl(), proxy ? baseUrl() + "/chain-api" : baseUrl());
        EXPECT_EQ(client.rpcBaseUrl(), proxy ? baseUrl() + "/chain-rpc" : baseUrl());

        const NodeStatus status = runTask(client.getNodeStatus());
        EXPECT_EQ(status.network, QString::fromUtf8(chainId.data(), static_cast<qsizetype>(chainId.size())));
        EXPECT_FALSE(status.catchingUp);
        EXPECT_GE(status.latencyMs, 0);

        const AccountInfo account = runTask(client.getAccountInfo(demoAddress));
        EXPECT_EQ(account.accountNumber, 7U);
        EXPECT_EQ(account.sequence, 10U);
        EXPECT_EQ(runTask(client.getSpendableBalance(demoAddress)), Amount("2500000000000"));
        EXPECT_EQ(runTask(client.getVesting(demoAddress)), Amount("150000000000"));
        EXPECT_GT(runTask(client.getCollateral(demoAddress)), 0);
        EXPECT_FALSE(runTask(client.getUnbondingCollateral(demoAddress)).empty());
        // value_or with jailed false makes a missing validator fail the check instead of passing
        // it.
        EXPECT_EQ(runTask(client.getValidatorInfo(demoOperator)).value_or(ValidatorInfo { false }).jailed, true);
        EXPECT_FALSE(runTask(client.getProposals(2)).empty());
        EXPECT_EQ(runTask(client.getProposal(QStringLiteral("1"))).value_or(ProposalItem {}).title,
            QStringLiteral("Upgrade to v0.2.4"));
        EXPECT_EQ(runTask(client.getTally(QStringLiteral("1"))).yesCount, Amount("41000000000000"));
        // The participants list lives at the node's root in both layouts.
        EXPECT_FALSE(runTask(client.fetchParticipantHosts()).isEmpty());
        const TxSearchResult history = runTask(client.getTxHistory(demoAddress));
        EXPECT_FALSE(history.items.empty());
        EXPECT_TRUE(history.answered);
        EXPECT_FALSE(history.failure);
    }
}

TEST_F(NodeClientTest, VestingAccountsSignWithTheirInnerNumbers)
{
    const NodeClient client(baseUrl(), false);
    const AccountInfo account = runTask(client.getAccountInfo(vestingAccount));
    EXPECT_EQ(account.accountNumber, 5U);
    EXPECT_EQ(account.sequence, 1U);
}

// An unknown account splits the API. getAccountInfo throws HttpError, the amount lookups give zero
// or empty, and the validator, tx-by-hash and proposal lookups give nullopt.
TEST_F(NodeClientTest, NeutralAnswersAndPropagatedFailures)
{
    const NodeClient client(baseUrl(), false);
    EXPECT_THROW(static_cast<void>(runTask(client.getAccountInfo(unknownAccount))), HttpError);
    EXPECT_EQ(runTask(client.getVesting(unknownAccount)), 0);
    EXPECT_EQ(runTask(client.getCollateral(unknownAccount)), 0);
    EXPECT_TRUE(runTask(client.getUnbondingCollateral(unknownAccount)).empty());
    EXPECT_FALSE(runTask(client.getValidatorInfo(QStringLiteral("teskuvaloper1unknown"))).has_value());
    EXPECT_FALSE(runTask(client.getTxByHash(QStringLiteral("ABCDEF"))).has_value());
    EXPECT_FALSE(runTask(client.getProposal(QStringLiteral("999999"))).has_value());

    // With failure_rate 1 every request fails. Proposals and participant hosts still come back
    // empty, and the vote search keeps its failure, but amount and validator lookups must throw.
    setFaults(R"({"failure_rate":1})");
    EXPECT_TRUE(runTask(client.getProposals(2)).empty());
    EXPECT_TRUE(runTask(client.fetchParticipantHosts()).isEmpty());
    EXPECT_TRUE(failedWhole(runTask(client.getVoteTxHistory(demoAddress))));
    // The three members share one signature, so pointers to members let one loop check that each
    // surfaces the node's 500 as HttpError rather than a zero amount.
    for (auto operation : { &NodeClient::getSpendableBalance, &NodeClient::getVesting, &NodeClient::getCollateral }) {
        try {
            static_cast<void>(runTask((client.*operation)(demoAddress)));
            ADD_FAILURE() << "a 500 was swallowed";
        } catch (const HttpError& error) {
            EXPECT_EQ(error.statusCode(), 500);
        }
    }
    EXPECT_THROW(static_cast<void>(runTask(client.getValidatorInfo(demoOperator))), HttpError);
}

TEST_F(NodeClientTest, OneFailedRequestOfATwoRequestSearchKeepsTheOthersItemsAndItsFailure)
{
    const NodeClient client(baseUrl(), false, shortLimits());
    // Only the request matching transfer.recipient fails, which is the recipient side of the
    // history search. The sender side still answers, so its items stay while the failure is kept.
    setFaults(R"({"fail_matching":"transfer.recipient"})");
    const TxSearchResult sends = runTask(client.getTxHistory(demoAddress));
    EXPECT_FALSE(sends.items.empty()) << "the sender's search was answered";
    EXPECT_TRUE(sends.answered);
    ASSERT_TRUE(sends.failure);
    EXPECT_THROW(std::rethrow_exception(sends.failure), HttpError);
}

TEST(NodeClientReplies, AClosedConnectionIsToldInTheWalletsOwnWords)
{
    // With an empty reply the server writes nothing and disconnects as soon as the request headers
    // arrive.
    const test::CannedHttpServer server { QByteArray() };
    const NodeClient client(server.url(), false, shortLimits());
    try {
        static_cast<void>(runTask(client.getNodeStatus()));
        ADD_FAILURE() << "a closed connection answered";
    } catch (const NetworkError& closed) {
        EXPECT_STREQ(closed.what(), "The node closed the connection") << "never Qt's \"Connection closed\"";
    }
}

TEST_F(NodeClientTest, AProposalIsAbsentOnlyWhenTheNodeSaysSo)
{
    const NodeClient client(baseUrl(), false, shortLimits());
    // "999999" is a well-formed id the node lacks and "x1" is not a number. Both mean absent for
    // getProposal, but both are an HttpError for getTally.
    for (const char* id : { "999999", "x1" }) {
        EXPECT_FALSE(runTask(client.getProposal(QString::fromLatin1(id))).has_value()) << "404 or 400: " << id;
    }
    const TallyResult tally = runTask(client.getTally(QString::number(votingProposal)));
    EXPECT_EQ(tally.totalVotes(), 0) << "nobody voted yet";
    for (const char* id : { "999999", "x1" }) {
        EXPECT_THROW(static_cast<void>(runTask(client.getTally(QString::fromLatin1(id)))), HttpError) << id;
    }

    const std::pair<const char*, const char*> faults[] = {
        { "server error", R"({"fail_matching":"/cosmos/gov/v1/proposals"})" },
        { "silent", R"({"hang":true})" },
        { "cut JSON", R"({"malformed_json":true})" },
    };
    for (const auto& [name, fault] : faults) {
        SCOPED_TRACE(name);
        setFaults(fault);
        EXPECT_THROW(static_cast<void>(runTask(client.getProposal(QStringLiteral("1")))), Error);
        EXPECT_THROW(static_cast<void>(runTask(client.getTally(QStringLiteral("1")))), Error);
    }
    // Even for an id the node does not know, a 500 must stay HttpError 500. Only a 404 or 400
    // reads as absent.
    setFaults(R"({"fail_matching":"/cosmos/gov/v1/proposals"})");
    try {
        static_cast<void>(runTask(client.getProposal(QStringLiteral("999999"))));
        ADD_FAILURE() << "a 500 read as an unknown proposal";
    } catch (const HttpError& error) {
        EXPECT_EQ(error.statusCode(), 500);
    }
}

TEST_F(NodeClientTest, EveryMisbehaviourEndsAsAnOrdinaryFailure)
{
    const NodeClient client(baseUrl(), false, shortLimits());
    // Under every fault the single-value calls throw, while proposals and tx history fall back to
    // empty lists.
    const std::pair<const char*, const char*> faults[] = {
        { "silent", R"({"hang":true})" },
        { "dripping", R"({"drip_ms":200,"drip_bytes":1})" },
        { "cut JSON", R"({"malformed_json":true})" },
    };
    for (const auto& [name, fault] : faults) {
        SCOPED_TRACE(name);
        setFaults(fault);
        EXPECT_THROW(static_cast<void>(runTask(client.getNodeStatus())), Error);
        EXPECT_THROW(static_cast<void>(runTask(client.getSpendableBalance(demoAddress))), Error);
        EXPECT_TRUE(runTask(client.getProposals(2)).empty());
        EXPECT_TRUE(runTask(client.getTxHistory(demoAddress)).items.empty());
    }

    // The message names 1 s, the same as the 1000 ms in shortLimits.
    setFaults(R"({"hang":true})");
    try {
        static_cast<void>(runTask(client.getNodeStatus()));
        ADD_FAILURE() << "a silent node answered";
    } catch (const NetworkError& silence) {
        EXPECT_STREQ(silence.what(), "The node did not answer within 1 s") << "never Qt's \"Operation canceled\"";
    }
}

TEST(NodeClientReplies, OddRepliesEndAsOrdinaryFailures)
{
    const QByteArray big(9 * 1024 * 1024, ' ');
    // Content-Length 21 counts <html> (6), gateway (7), </html> (7) and the newline (1). The reset
    // reply promises 1000 bytes and sends fewer before the close. The unknown-length one ends only
    // at the close. 1180591620717411303424 is 2^70, beyond any 64-bit integer.
    const std::pair<const char*, QByteArray> replies[] = {
        { "HTML", "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 21\r\n\r\n<html>gateway</html>\n" },
        { "reset mid-body", "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n{\"balances\":[{\"denom\":" },
        { "oversized", "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(big.size()) + "\r\n\r\n" + big },
        { "oversized, length unknown", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + big },
        { "2^70 sequence",
            "HTTP/1.1 200 OK\r\nContent-Length: 58\r\n\r\n"
            R"({"account":{"account_number":"1","sequence":"1180591620717411303424"}})" },
    };
    for (const auto& [name, raw] : replies) {
        SCOPED_TRACE(name);
        // A new server per case answers every connection with the same bytes, so all four calls
        // below meet the same reply.
        const test::CannedHttpServer server(raw);
        const NodeClient client(server.url(), false, shortLimits());
        EXPECT_THROW(static_cast<void>(runTask(client.getSpendableBalance(demoAddress))), Error);
        EXPECT_THROW(static_cast<void>(runTask(client.getAccountInfo(demoAddress))), Error);
        EXPECT_THROW(static_cast<void>(runTask(client.getTally(QStringLiteral("1")))), Error);
        EXPECT_TRUE(runTask(client.getTxHistory(demoAddress)).items.empty());
    }
}

TEST(NodeClientReplies, AHugeNumberCostsOnlyItsOwnField)
{
    // The first height is an unquoted JSON number of 2^70 and the second a quoted string; both
    // forms reach the reader.
    const QByteArray body
        = R"({"tx_responses":[{"txhash":"AA","height":1180591620717411303424,"code":0},{"txhash":"BB","height":"4"}],"txs":[]})";
    const test::CannedHttpServer server(
        "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    const NodeClient client(server.url(), false, shortLimits());
    const std::vector<TxHistoryItem> items = runTask(client.getVoteTxHistory(demoAddress)).items;
    ASSERT_EQ(items.size(), 2U);
    EXPECT_EQ(items[0].txhash(), "AA");
    // The oversized height reads as 0, while its txhash and the next entry stay intact.
    EXPECT_EQ(items[0].height(), 0);
    EXPECT_EQ(items[1].height(), 4);
}

QByteArray okReply(const QByteArray& body)
{
    // Content-Length is the body's exact size, so the reply is complete without waiting for the
    // close.
    return "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// A JSON list of `count` elements, `element(i)` the i-th.
QByteArray jsonList(int count, const std::function<QByteArray(int)>& element)
{
    QByteArray list = "[";
    for (int i = 0; i < count; ++i) {
        list += (i == 0 ? "" : ",") + element(i);
    }
    return list + "]";
}

// Each case serves one crafted body through okReply and runs its check. The check must finish
// before the query deadline of shortLimits, and no single hold of the event loop may reach 50 ms.
TEST(NodeClientReplies, HostileRepliesEndWithinTheirBoundsAndNeverHoldTheEventLoop)
{
    using Check = std::function<void(const NodeClient&)>;
    const QByteArray participants = R"({"active_participants":{"participants":)" + jsonList(100'000, [](int i) {
        return R"({"inference_url":"http://127.1.)" + QByteArray::number(i / 250) + '.'
            + QByteArray::number(i % 250 + 1) + R"(:8000"})";
    }) + "}}";
    const QByteArray deepNesting = QByteArray(100'000, '[') + QByteArray(100'000, ']');
    // Each case pairs a body with the check run against it. The foreign-scheme case expects even
    // the http entry that carries a path and query to be dropped.
    const std::tuple<const char*, QByteArray, Check> cases[] = {
        { "10^5 participants", participants,
            [](const NodeClient& client) {
                EXPECT_EQ(runTask(client.fetchParticipantHosts()).size(), maxParticipantHosts);
            } },
        { "participants from foreign schemes",
            R"json({"active_participants":{"participants":[{"inference_url":"file:///etc/passwd"},)json"
            R"json({"inference_url":"javascript:alert(1)"},{"inference_url":"http://127.0.0.9:8000/x?y"}]}})json",
            [](const NodeClient& client) { EXPECT_TRUE(runTask(client.fetchParticipantHosts()).isEmpty()); } },
        { "a balance of 10^40",
            R"({"balances":[{"denom":"ntesku","amount":"10000000000000000000000000000000000000000"}]})",
            [](const NodeClient& client) {
                // A 10^40 amount must end as an Error, both here and for collateral, never as a
                // returned value.
                EXPECT_THROW(static_cast<void>(runTask(client.getSpendableBalance(demoAddress))), Error);
            } },
        { "collateral of 10^40",
            R"({"amount":{"denom":"ntesku","amount":"10000000000000000000000000000000000000000"}})",
            [](const NodeClient& client) {
                EXPECT_THROW(static_cast<void>(runTask(client.getCollateral(demoAddress))), Error);
            } },
        { "10^5 search results",
            R"({"tx_responses":)"
                + jsonList(100'000, [](int i) { return R"({"txhash":")" + QByteArray::number(i) + R"("})"; }) + "}",
            [](const NodeClient& client) {
                // Too many results count as a failed search with no items, so a caller can tell it
                // apart from a real empty history.
                const TxSearchResult found = runTask(client.getGrantTxHistory(demoAddress));
                EXPECT_TRUE(found.items.empty());
                EXPECT_TRUE(found.failure) << "refused as unreadable, not read as an empty history";
            } },
        { "10^5 proposals",
            R"({"proposals":)" + jsonList(100'000, [](int i) { return R"({"id":")" + QByteArray::number(i) + R"("})"; })
                + "}",
            [](const NodeClient& client) { EXPECT_TRUE(runTask(client.getProposals(2)).empty()); } },
        { "an unreadable validator", R"({"validator":{"jailed":tru})",
            [](const NodeClient& client) {
                // The invalid literal tru must throw; nullopt is kept for a validator the node
                // reports absent.
                EXPECT_THROW(static_cast<void>(runTask(client.getValidatorInfo(demoOperator))), Error)
                    << "never read as no validator";
            } },
        { "nesting 10^5 deep", R"({"result":)" + deepNesting + "}",
            [](const NodeClient& client) { EXPECT_THROW(static_cast<void>(runTask(client.getNodeStatus())), Error); } },
    };
    const NodeClientLimits limits = shortLimits();
    for (const auto& [name, body, check] : cases) {
        SCOPED_TRACE(name);
        const test::CannedHttpServer server(okReply(body));
        const NodeClient client(server.url(), false, limits);
        const testing::EventLoopWatch watch;
        QElapsedTimer clock;
        clock.start();
        check(client);
        EXPECT_LT(clock.elapsed(), limits.query.deadline.count()) << "ms";
        EXPECT_LT(watch.longestHoldMs(), 50)
            << "ms the event loop was held (" << watch.longestLatenessMs() << " ms late by the wall clock)";
    }
}

// Signs a send with the account number and sequence read from the node, broadcasts it, and follows
// it from accepted to included. A second transaction signed with the same, already used sequence
// must be refused.
TEST_F(NodeClientTest, BroadcastsAndFindsTheTransactionAfterItsBlock)
{
    const NodeClient client(baseUrl(), false);
    const KeyPair keys = HDKeyService::deriveKeyPair(demoMnemonic.toStdString());
    const AccountInfo account = runTask(client.getAccountInfo(demoAddress));
    const MsgSend send(demoAddress.toStdString(), recipient.toStdString(), "1000000000");
    const std::string signedTx = TxBuilder::buildAndSign(account.accountNumber, send, keys, account.sequence);

    const BroadcastResult accepted = runTask(client.broadcastTx(QString::fromStdString(signedTx)));
    ASSERT_EQ(accepted.code, 0) << accepted.rawLog.toStdString();
    ASSERT_FALSE(accepted.txhash.isEmpty());
    // Before commitBlock the transaction is only accepted, so a lookup by hash gives nullopt
    // rather than an error.
    EXPECT_FALSE(runTask(client.getTxByHash(accepted.txhash)).has_value()) << "not in a block yet";

    admin.commitBlock();
    const std::optional<BroadcastResult> included = runTask(client.getTxByHash(accepted.txhash));
    ASSERT_TRUE(included.has_value());
    EXPECT_EQ(included->code, 0);
    for (const QString& party : { demoAddress, recipient }) {
        const std::vector<TxHistoryItem> history = runTask(client.getTxHistory(party)).items;
        EXPECT_TRUE(std::any_of(history.begin(), history.end(), [&](const TxHistoryItem& item) {
            return item.txhash() == accepted.txhash
                && item.type() == (party == recipient ? TxType::receive : TxType::send);
        })) << party.toStdString();
    }

    const MsgSend again(demoAddress.toStdString(), recipient.toStdString(), "2");
    // account.sequence is the value the first send already used, so this reuse must come back with
    // code 32 and a sequence-mismatch log.
    const std::string staleTx = TxBuilder::buildAndSign(account.accountNumber, again, keys, account.sequence);
    const BroadcastResult stale = runTask(client.broadcastTx(QString::fromStdString(staleTx)));
    EXPECT_EQ(stale.code, 32);
    EXPECT_TRUE(stale.rawLog.contains(QStringLiteral("account sequence mismatch")));
}

TEST_F(NodeClientTest, DisposingRefusesNewRequestsAndLetsThoseInFlightFinish)
{
    setFaults(R"({"latency_ms":300})");
    auto client = std::make_unique<NodeClient>(baseUrl(), false);
    // The request is issued before dispose and is delayed 300 ms, so it is still in flight when
    // dispose and reset run.
    QCoro::Task<Amount> pending = client->getSpendableBalance(demoAddress);
    client->dispose();
    EXPECT_THROW(static_cast<void>(runTask(client->getSpendableBalance(demoAddress))), NetworkError);
    client.reset();
    // The client is already destroyed here, yet the pending task still completes with the real
    // balance.
    EXPECT_EQ(runTask(std::move(pending)), Amount("2500000000000"));
}

} // namespace
} // namespace tesku
