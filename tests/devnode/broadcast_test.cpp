// Broadcasting: what the node accepts, what it refuses and with which code, and how blocks
// execute what it accepted.

#include "running_node.h"
#include "test_client.h"
#include "tx_factory.h"

#include <openssl/sha.h>

#include <gtest/gtest.h>

#include <QDateTime>

#include <chrono>
#include <functional>

namespace tesku::devnode::test {
namespace {

using nlohmann::json;

// Shared by the fixture and the block timer test, so both derive the same funder key.
constexpr std::uint8_t funderSeed = 0x11;
// Base units given to the funder by each SetUp. Tests compare balances to it as strings: after a
// send of 100 the funder shows 999999999900, so no fee leaves that balance.
constexpr const char* funding = "1000000000000";

// Reproduces the txhash the node reports, the uppercase hex SHA-256 of the raw transaction bytes,
// so a test can build a lookup path from a transaction it built.
std::string hashOf(const std::string& bytes)
{
    std::array<unsigned char, 32> digest {};
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest.data());
    return QByteArray(reinterpret_cast<const char*>(digest.data()), digest.size()).toHex().toUpper().toStdString();
}

// Each test gets its own node, started by the node member, and a funder whose balance is set
// through the admin interface before the body runs. node must stay declared before client, because
// client's initializer reads node's host and port.
class BroadcastTest : public testing::Test {
protected:
    void SetUp() override
    {
        const Reply funded
            = client.send("PUT", "/admin/accounts/" + funder.address, json { { "balance", funding } }.dump());
        ASSERT_EQ(funded.status, 200) << funded.body;
        // The account number arrives as a decimal string; signatures cover it, so every
        // SignOptions from options() carries it.
        accountNumber = std::stoull(funded.json()["account"]["account_number"].get<std::string>());
    }

    [[nodiscard]] json account(const TestKey& key) const
    {
        return client.get("/cosmos/auth/v1beta1/accounts/" + key.address).json()["account"];
    }

    [[nodiscard]] std::string balance(const std::string& address) const
    {
        const json balances = client.get("/cosmos/bank/v1beta1/spendable_balances/" + address).json()["balances"];
        // An account with no spendable coins lists no balances, which reads as "0". Only the first
        // entry is read, which is enough while the funder holds one denomination.
        return balances.empty() ? "0" : balances[0]["amount"].get<std::string>();
    }

    [[nodiscard]] SignOptions options(std::uint64_t sequence = 0) const
    {
        // Sequence 0 fits a freshly funded account; later transactions pass the count of those
        // already accepted.
        SignOptions out;
        out.accountNumber = accountNumber;
        out.sequence = sequence;
        return out;
    }

    /// Broadcasts, expects acceptance, makes a block and returns the included result.
    json include(const std::vector<wire::Any>& messages, std::uint64_t sequence)
    {
        // sequence must be the next one the node expects, counting transactions accepted into the
        // mempool but not yet in a block.
        const json accepted = client.broadcast(TxFactory::signedTx(funder, messages, options(sequence)));
        EXPECT_EQ(accepted["code"], 0) << accepted["raw_log"];
        client.commitBlock();
        return client.get("/cosmos/tx/v1beta1/txs/" + accepted["txhash"].get<std::string>()).json()["tx_response"];
    }

    RunningNode node;
    TestClient client { node.host(), node.port() };
    TestKey funder = TestKey::fromSeed(funderSeed);
    std::uint64_t accountNumber = 0;
};

TEST_F(BroadcastTest, AcceptedSendIsUnknownUntilItsBlockThenApplied)
{
    const TestKey recipient = TestKey::fromSeed(0x22);
    const std::string tx
        = TxFactory::signedTx(funder, { TxFactory::send(funder.address, recipient.address, "100") }, options());

    // Acceptance only places the transaction in the mempool: the reply carries code 0 and a hash,
    // but neither the transaction nor the recipient exists to queries until a block is made.
    const json accepted = client.broadcast(tx);
    EXPECT_EQ(accepted["code"], 0) << accepted["raw_log"];
    EXPECT_EQ(accepted["txhash"], hashOf(tx));
    const std::string path = "/cosmos/tx/v1beta1/txs/" + hashOf(tx);
    EXPECT_EQ(client.get(path).status, 404);
    EXPECT_EQ(client.get("/cosmos/auth/v1beta1/accounts/" + recipient.address).status, 404);

    // Executes the send; afterwards the funder has 1000000000000 - 100 and its sequence has moved
    // from 0 to 1.
    client.commitBlock();
    const Reply included = client.get(path);
    ASSERT_EQ(included.status, 200);
    EXPECT_EQ(included.json()["tx_response"]["code"], 0);
    EXPECT_EQ(included.json()["tx"]["body"]["messages"][0]["to_address"], recipient.address);
    EXPECT_EQ(balance(funder.address), "999999999900");
    EXPECT_EQ(balance(recipient.address), "100");
    EXPECT_EQ(account(funder)["sequence"], "1");
    // The recipient's account was created by receiving coins.
    EXPECT_EQ(account(recipient)["address"], recipient.address);
}

// One transaction the node must refuse at broadcast. build gets a fresh copy of the signing
// options, which it may alter, and the signer; code is the expected response code and log a
// substring expected in raw_log.
struct Refusal {
    const char* name;
    std::function<std::string(SignOptions&, const TestKey&)> build;
    int code;
    std::string log;
};

TEST_F(BroadcastTest, RefusesEachFaultyTransactionWithTheChainsCodeAndLog)
{
    const TestKey stranger = TestKey::fromSeed(0x33);
    const auto plainSend = [](const TestKey& key) { return TxFactory::send(key.address, key.address, "1"); };
    const std::string number = std::to_string(accountNumber);
    // The node gives this one message for a wrong chain id, a wrong account number, a tampered
    // signature and a high S, reporting its own expected account number and sequence rather than
    // the signed ones.
    const std::string signatureLog = "signature verification failed; please verify account number (" + number
        + "), sequence (0) and chain-id (tesku-devnet): unauthorized";
    const std::vector<Refusal> cases {
        { "garbage bytes", [](auto&, auto&) { return std::string("\x0a\x05\x01", 3); }, 2, "tx parse error" },
        { "auth info before body",
            [&](SignOptions& o, const TestKey& k) {
                // Splits a valid transaction into two TxRaw messages, one with only the auth info
                // and one with body and signatures. Concatenated protobuf messages parse as one,
                // so the bytes decode, but auth info now precedes body, which the ADR-027 field
                // order forbids.
                wire::TxRaw raw;
                raw.ParseFromString(TxFactory::signedTx(k, { plainSend(k) }, o));
                wire::TxRaw authOnly;
                authOnly.set_auth_info_bytes(raw.auth_info_bytes());
                wire::TxRaw rest;
                rest.set_body_bytes(raw.body_bytes());
                *rest.mutable_signatures() = raw.signatures();
                return authOnly.SerializeAsString() + rest.SerializeAsString();
            },
            2, "txRaw must follow ADR-027" },
        { "unknown message type",
            [&](SignOptions& o, const TestKey& k) {
                // The type URL names no registered message, so the node can't unpack the body.
                return TxFactory::signedTx(k, { TxFactory::pack("/cosmos.bank.v1beta1.MsgBurn", wire::MsgSend()) }, o);
            },
            2, "tx parse error" },
        { "wrong chain id",
            [&](SignOptions& o, const TestKey& k) {
                // Signs for another chain; the node verifies against its own chain id and the
                // signature fails.
                o.chainId = "tesku-mainnet";
                return TxFactory::signedTx(k, { plainSend(k) }, o);
            },
            4, signatureLog },
        { "wrong account number",
            [&](SignOptions& o, const TestKey& k) {
                // Signed with the next account number, so the signature covers different bytes
                // than the node checks.
                o.accountNumber += 1;
                return TxFactory::signedTx(k, { plainSend(k) }, o);
            },
            4, signatureLog },
        { "stale sequence",
            [&](SignOptions& o, const TestKey& k) {
                // The account's sequence is 0, so 5 yields code 32 and the mismatch text.
                o.sequence = 5;
                return TxFactory::signedTx(k, { plainSend(k) }, o);
            },
            32, "account sequence mismatch, expected 0, got 5: incorrect account sequence" },
        { "bad signature",
            [&](SignOptions& o, const TestKey& k) {
                // Flips the low bit of byte 10 of the first signature; the transaction still
                // parses but no longer verifies.
                wire::TxRaw raw;
                raw.ParseFromString(TxFactory::signedTx(k, { plainSend(k) }, o));
                (*raw.mutable_signatures(0))[10] ^= 0x01;
                return raw.SerializeAsString();
            },
            4, signatureLog },
        { "high s",
            [&](SignOptions& o, const TestKey& k) {
                // The node is expected to refuse this with the signature log, the same as a
                // tampered signature.
                o.highS = true;
                return TxFactory::signedTx(k, { plainSend(k) }, o);
            },
            4, signatureLog },
        { "key of another account",
            [&](SignOptions& o, const TestKey& k) {
                // With o.impostor set, the node is expected to find a public key that doesn't
                // match the funder's address and answer code 8.
                o.impostor = &stranger;
                return TxFactory::signedTx(k, { plainSend(k) }, o);
            },
            8, "pubKey does not match signer address " + funder.address + " with signer index: 0: invalid pubkey" },
        { "account unknown to the chain",
            [&](SignOptions& o, auto&) { return TxFactory::signedTx(stranger, { plainSend(stranger) }, o); }, 9,
            "fee payer address: " + stranger.address + " does not exist: unknown address" },
        { "no message", [&](SignOptions& o, const TestKey& k) { return TxFactory::signedTx(k, {}, o); }, 18,
            "must contain at least one message: invalid request" },
    };
    // Each case builds from a fresh options() copy, so one case's changed chain id or account
    // number can't leak into the next. Every case must be refused. An accepted one would advance
    // the mempool's sequence, and later cases would then see a sequence mismatch instead of their
    // own code.
    for (const auto& refusal : cases) {
        SCOPED_TRACE(refusal.name);
        SignOptions signOptions = options();
        const json reply = client.broadcast(refusal.build(signOptions, funder));
        EXPECT_EQ(reply["code"], refusal.code);
        // A substring match, since raw_log may carry more text around the chain's message.
        EXPECT_NE(reply["raw_log"].get<std::string>().find(refusal.log), std::string::npos) << reply["raw_log"];
    }
    // A block after all the refusals must leave the funder untouched: sequence 0 and the full
    // balance.
    client.commitBlock();
    EXPECT_EQ(account(funder)["sequence"], "0");
    EXPECT_EQ(balance(funder.address), funding);
}

// A message that passes the broadcast checks but fails when its block runs; log omits the prefix
// the block result adds.
struct InBlockFailure {
    const char* name;
    wire::Any message;
    int code;
    std::string codespace;
    std::string log;
};

// The message server checks these, not the checks at broadcast: each is accepted, then fails in
// its block with its module's code, keeps its sequence and shows like any other failure there.
TEST_F(BroadcastTest, MessageServerChecksAcceptAtBroadcastAndFailInTheBlock)
{
    // A valid address to receive sends and grants; its account is never funded.
    const std::string other = TestKey::fromSeed(0x22).address;
    std::string badChecksum = other;
    // Changing only the last character breaks the bech32 checksum while staying in its alphabet:
    // an address ending in 'q' gets 'p', any other ending gets 'q'.
    badChecksum.back() = badChecksum.back() == 'q' ? 'p' : 'q';
    // 365 days in seconds, so the grant expirations lie in the future and aren't what makes the
    // grants fail.
    const std::int64_t nextYear = QDateTime::currentSecsSinceEpoch() + 31'536'000;
    const std::vector<InBlockFailure> cases {
        { "more than the balance", TxFactory::send(funder.address, other, "2000000000000"), 5, "sdk",
            "1000000000000ntesku is smaller than 2000000000000ntesku: insufficient funds" },
        { "zero amount", TxFactory::send(funder.address, other, "0"), 10, "sdk", "0ntesku: invalid coins" },
        { "recipient with a bad checksum", TxFactory::send(funder.address, badChecksum, "1"), 7, "sdk",
            "invalid to address: decoding bech32 failed: invalid bech32 string " + badChecksum + ": invalid address" },
        { "grant to oneself",
            TxFactory::grant(funder.address, funder.address, "/cosmos.bank.v1beta1.MsgSend", nextYear), 7, "authz",
            "grantee and granter should be different" },
        { "grant of no message type", TxFactory::grant(funder.address, other, "", nextYear), 29, "sdk",
            " doesn't exist.: invalid type" },
        { "grant of a type the chain lacks",
            TxFactory::grant(funder.address, other, "/inference.inference.MsgNoSuchThing", nextYear), 29, "sdk",
            "/inference.inference.MsgNoSuchThing doesn't exist.: invalid type" },
        { "vote without an option", TxFactory::vote(3, funder.address, 0), 7, "gov",
            "VOTE_OPTION_UNSPECIFIED: invalid vote option" },
        { "vote on an unknown proposal", TxFactory::vote(99, funder.address, 1), 3, "gov", "99: inactive proposal" },
        { "unjail of no validator", TxFactory::unjail(funder.valoperAddress), 3, "staking",
            "validator does not exist" },
    };
    std::vector<std::string> hashes;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Case i is the funder's i-th transaction, signed with sequence i; all nine wait in the
        // mempool and go into the one block below.
        const json accepted = client.broadcast(TxFactory::signedTx(funder, { cases[i].message }, options(i)));
        EXPECT_EQ(accepted["code"], 0) << cases[i].name << ": " << accepted["raw_log"];
        hashes.push_back(accepted["txhash"].get<std::string>());
    }
    client.commitBlock();

    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // Each failure is indexed like a success and can be looked up by hash, with its module's
        // code and codespace.
        const json byHash = client.get("/cosmos/tx/v1beta1/txs/" + hashes[i]).json()["tx_response"];
        EXPECT_EQ(byHash["code"], cases[i].code);
        EXPECT_EQ(byHash["codespace"], cases[i].codespace);
        EXPECT_EQ(byHash["raw_log"], "failed to execute message; message index: 0: " + cases[i].log);
        // Queries tx.acc_seq='<address>/<i>', URL-encoded. A failed transaction still consumes its
        // sequence, so exactly one result matches, and it equals the lookup by hash.
        const json bySequence = client
                                    .get("/cosmos/tx/v1beta1/txs?query=tx.acc_seq%3D%27" + funder.address + "/"
                                        + std::to_string(i) + "%27")
                                    .json();
        ASSERT_EQ(bySequence["tx_responses"].size(), 1U);
        EXPECT_EQ(bySequence["tx_responses"][0], byHash);
    }
    const std::string typeUrls[] = { "/cosmos.bank.v1beta1.MsgSend", "/cosmos.authz.v1beta1.MsgGrant",
        "/cosmos.gov.v1.MsgVote", "/cosmos.slashing.v1beta1.MsgUnjail" };
    // message.action and message.sender come from events that a failed message never emits, so
    // none of the four types is found for the funder.
    for (const std::string& typeUrl : typeUrls) {
        const json byAction = client
                                  .get("/cosmos/tx/v1beta1/txs?query=message.action%3D%27" + typeUrl
                                      + "%27%20AND%20message.sender%3D%27" + funder.address + "%27")
                                  .json();
        EXPECT_EQ(byAction["total"], "0") << typeUrl << ": a failed message emits no events";
    }
    // Nine failed transactions moved the sequence to 9, yet no coins moved and no grant was
    // stored.
    EXPECT_EQ(account(funder)["sequence"], std::to_string(cases.size()));
    EXPECT_EQ(balance(funder.address), funding);
    EXPECT_EQ(balance(other), "0");
    EXPECT_TRUE(client.get("/cosmos/authz/v1beta1/grants/granter/" + funder.address).json()["grants"].empty());
}

TEST_F(BroadcastTest, MempoolAdvancesTheSequenceSoASecondTxWithTheSameSequenceIsRefused)
{
    const TestKey other = TestKey::fromSeed(0x22);
    EXPECT_EQ(client.broadcast(TxFactory::signedTx(
                  funder, { TxFactory::send(funder.address, other.address, "1") }, options()))["code"],
        0);
    // The mempool already expects sequence 1, so a second transaction signed with 0 is refused
    // with code 32 even though no block holds the first.
    EXPECT_EQ(client.broadcast(TxFactory::signedTx(
                  funder, { TxFactory::send(funder.address, other.address, "2") }, options()))["code"],
        32);
    // Sequence 1 is the next expected one and is accepted, still without a block.
    EXPECT_EQ(client.broadcast(TxFactory::signedTx(
                  funder, { TxFactory::send(funder.address, other.address, "3") }, options(1)))["code"],
        0);
}

TEST_F(BroadcastTest, AdminChangesForceRefusals)
{
    // The admin sets the stored sequence to 7; a transaction signed with 0 is refused, and the log
    // shows the node's expected value.
    ASSERT_EQ(client.send("PUT", "/admin/accounts/" + funder.address, json { { "sequence", "7" } }.dump()).status, 200);
    const json stale = client.broadcast(
        TxFactory::signedTx(funder, { TxFactory::send(funder.address, funder.address, "1") }, options()));
    EXPECT_EQ(stale["raw_log"], "account sequence mismatch, expected 7, got 0: incorrect account sequence");

    ASSERT_EQ(
        client.send("PUT", "/admin/validators/" + funder.valoperAddress, json { { "jailed", false } }.dump()).status,
        200);
    // Sequence 7 now matches. The validator is explicitly not jailed, so unjail fails in its block
    // with slashing code 5.
    const json notJailed = include({ TxFactory::unjail(funder.valoperAddress) }, 7);
    EXPECT_EQ(notJailed["code"], 5);
    EXPECT_EQ(notJailed["codespace"], "slashing");
    EXPECT_EQ(
        notJailed["raw_log"], "failed to execute message; message index: 0: validator not jailed; cannot be unjailed");

    const json stillJailed { { "jailed", true }, { "jailed_until", "2999-01-01T00:00:00Z" } };
    ASSERT_EQ(client.send("PUT", "/admin/validators/" + funder.valoperAddress, stillJailed.dump()).status, 200);
    // The failed unjail still consumed 7, hence 8. A jail ending in 2999 hasn't passed, which
    // gives code 4.
    const json early = include({ TxFactory::unjail(funder.valoperAddress) }, 8);
    EXPECT_EQ(early["code"], 4);
    EXPECT_EQ(early["codespace"], "slashing");
    EXPECT_EQ(
        early["raw_log"], "failed to execute message; message index: 0: validator still jailed; cannot be unjailed");
    // jailed_until must parse as a time; "soon" is refused with 400.
    EXPECT_EQ(
        client.send("PUT", "/admin/validators/" + funder.valoperAddress, R"({"jailed":true,"jailed_until":"soon"})")
            .status,
        400);
}

TEST_F(BroadcastTest, EveryMessageKindTakesEffect)
{
    const TestKey grantee = TestKey::fromSeed(0x44);
    // Jailing without jailed_until lets the final unjail succeed.
    ASSERT_EQ(
        client.send("PUT", "/admin/validators/" + funder.valoperAddress, json { { "jailed", true } }.dump()).status,
        200);
    const std::int64_t inTwoYears = QDateTime::currentSecsSinceEpoch() + 63'072'000;

    // Sequences 0 to 4 follow in order, one transaction per block. The vote is cast while the
    // funder still holds all 1000000000000, which is the yes weight the tally shows.
    EXPECT_EQ(include({ TxFactory::vote(3, funder.address, 1) }, 0)["code"], 0);
    EXPECT_EQ(client.get("/cosmos/gov/v1/proposals/3/tally").json()["tally"]["yes_count"], funding);

    EXPECT_EQ(include({ TxFactory::deposit(funder.address, "400") }, 1)["code"], 0);
    // Depositing 400 and then withdrawing 150 leaves 250 as collateral. The 150 waits as an
    // unbonding entry instead of returning to the balance.
    EXPECT_EQ(include({ TxFactory::withdraw(funder.address, "150") }, 2)["code"], 0);
    EXPECT_EQ(
        client.get("/brellwick/inference/collateral/collateral/" + funder.address).json()["amount"]["amount"], "250");
    const json unbonding = client.get("/brellwick/inference/collateral/unbonding/" + funder.address).json();
    EXPECT_EQ(unbonding["unbondings"][0]["amount"]["amount"], "150");
    EXPECT_EQ(unbonding["unbondings"][0]["completion_epoch"], "58");

    // Two grants in one transaction: a search by action and sender must find that one transaction
    // with two messages, and the granter must hold two grants in message order.
    const json grants = include(
        { TxFactory::grant(funder.address, grantee.address, "/inference.inference.MsgValidation", inTwoYears),
            TxFactory::grant(funder.address, grantee.address, "/inference.bls.MsgSubmitDealerPart", inTwoYears) },
        3);
    EXPECT_EQ(grants["code"], 0) << grants["raw_log"];
    const json found = client
                           .get("/cosmos/tx/v1beta1/txs?query=message.action%3D%27/cosmos.authz.v1beta1.MsgGrant%27"
                                "%20AND%20message.sender%3D%27"
                               + funder.address + "%27&order_by=ORDER_BY_DESC")
                           .json();
    ASSERT_EQ(found["tx_responses"].size(), 1U);
    EXPECT_EQ(found["tx_responses"][0]["txhash"], grants["txhash"]);
    EXPECT_EQ(found["txs"][0]["body"]["messages"].size(), 2U);
    const json given = client.get("/cosmos/authz/v1beta1/grants/granter/" + funder.address).json();
    ASSERT_EQ(given["grants"].size(), 2U) << given.dump();
    EXPECT_EQ(given["grants"][0]["grantee"], grantee.address);
    EXPECT_EQ(given["grants"][1]["authorization"]["msg"], "/inference.bls.MsgSubmitDealerPart");
    EXPECT_EQ(given["pagination"]["total"], "2");

    EXPECT_EQ(include({ TxFactory::unjail(funder.valoperAddress) }, 4)["code"], 0);
    EXPECT_EQ(
        client.get("/cosmos/staking/v1beta1/validators/" + funder.valoperAddress).json()["validator"]["jailed"], false);
    // Only the 400 deposit left the balance, giving 1000000000000 - 400; the withdrawn 150 is
    // still unbonding.
    EXPECT_EQ(balance(funder.address), "999999999600");
}

TEST_F(BroadcastTest, TheTallyMovesWithEachBlocksVotes)
{
    // layout is a path prefix; the tally is served both at the root and under /chain-api, and both
    // must agree.
    const auto tally = [this](const std::string& layout) {
        return client.get(layout + "/cosmos/gov/v1/proposals/3/tally").json()["tally"];
    };
    const json untouched = tally("");
    EXPECT_EQ(untouched["yes_count"], "0");

    const json accepted
        = client.broadcast(TxFactory::signedTx(funder, { TxFactory::vote(3, funder.address, 1) }, options()));
    ASSERT_EQ(accepted["code"], 0) << accepted["raw_log"];
    // A vote accepted into the mempool doesn't change the tally.
    EXPECT_EQ(tally(""), untouched) << "a vote counts from its block on";
    client.commitBlock();
    // After the block, the yes count equals the funder's whole balance.
    EXPECT_EQ(tally("")["yes_count"], funding);

    // A later vote of the same voter replaces the earlier one.
    EXPECT_EQ(include({ TxFactory::vote(3, funder.address, 3) }, 1)["code"], 0);
    // Option 3 is no, so the funder's weight moves wholly from yes to no in both layouts.
    for (const std::string layout : { "", "/chain-api" }) {
        const json moved = tally(layout);
        EXPECT_EQ(moved["yes_count"], "0") << layout;
        EXPECT_EQ(moved["no_count"], funding) << layout;
        EXPECT_EQ(moved["abstain_count"], "0") << layout;
        EXPECT_EQ(moved["no_with_veto_count"], "0") << layout;
    }
    // Votes on proposal 3 leave proposal 4's tally at zero.
    EXPECT_EQ(client.get("/cosmos/gov/v1/proposals/4/tally").json()["tally"]["no_count"], "0") << "another proposal";
}

TEST(BlockTimer, MakesBlocksByItselfSoATransactionIsFoundAfterAWhile)
{
    // Constructed with a 50 ms duration; the test never calls commitBlock, so only blocks the node
    // makes itself can include the transaction.
    RunningNode node(1, std::chrono::milliseconds(50));
    const TestClient client(node.host(), node.port());
    const TestKey funder = TestKey::fromSeed(funderSeed);
    const json funded
        = client.send("PUT", "/admin/accounts/" + funder.address, json { { "balance", "10" } }.dump()).json();
    // Default options give sequence 0, fitting the newly funded account.
    SignOptions options;
    options.accountNumber = std::stoull(funded["account"]["account_number"].get<std::string>());
    const json accepted = client.broadcast(
        TxFactory::signedTx(funder, { TxFactory::send(funder.address, funder.address, "1") }, options));
    ASSERT_EQ(accepted["code"], 0);

    // Polls until the lookup stops answering 404 or 20 seconds pass; a 200 shows that a block
    // included the transaction.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    Reply reply;
    do {
        reply = client.get("/cosmos/tx/v1beta1/txs/" + accepted["txhash"].get<std::string>());
    } while (reply.status == 404 && std::chrono::steady_clock::now() < deadline);
    ASSERT_EQ(reply.status, 200);
    EXPECT_GT(std::stoull(reply.json()["tx_response"]["height"].get<std::string>()), 4200U);
}

} // namespace
} // namespace tesku::devnode::test
