// Time on the chain: voting that ends by the governance rule, unbonding that completes with
// the epoch, and jail times that pass, all moved forward through the admin interface.

#include "chain/amount.h"
#include "example_genesis.h"
#include "running_node.h"
#include "test_client.h"
#include "tx_factory.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace tesku::devnode::test {
namespace {

using nlohmann::json;

// Vote option numbers as in the Cosmos gov v1 VoteOption enum; they also index keys in the voting
// test, whose entry 0 is empty.
constexpr std::int32_t yes = 1;
constexpr std::int32_t abstain = 2;
constexpr std::int32_t no = 3;
constexpr std::int32_t veto = 4;
// Compared only after parsing, and nlohmann::json objects compare by key, so key order doesn't
// matter.
const std::string zeroTally = R"({"yes_count":"0","abstain_count":"0","no_count":"0","no_with_veto_count":"0"})";

/// A node from the example genesis with the steps these tests take on it.
class TimedNode {
public:
    /// Gives `key` a balance and returns its signing options.
    SignOptions fund(const TestKey& key, const std::string& balance) const
    {
        // Sequence stays 0, fitting a newly funded account; callers raise it for later
        // transactions.
        const Reply funded
            = client.send("PUT", "/admin/accounts/" + key.address, json { { "balance", balance } }.dump());
        EXPECT_EQ(funded.status, 200) << funded.body;
        SignOptions options;
        options.accountNumber = std::stoull(funded.json()["account"]["account_number"].get<std::string>());
        return options;
    }

    /// Broadcasts one message, makes its block and returns the included result.
    json include(const TestKey& signer, const wire::Any& message, const SignOptions& options) const
    {
        // options must already hold the signer's next sequence; nothing here advances it.
        const json accepted = client.broadcast(TxFactory::signedTx(signer, { message }, options));
        EXPECT_EQ(accepted["code"], 0) << accepted["raw_log"];
        client.commitBlock();
        return client.get("/cosmos/tx/v1beta1/txs/" + accepted["txhash"].get<std::string>()).json()["tx_response"];
    }

    /// Moves the chain's time and epoch forward and returns the new height, time and epoch.
    json advanceClock(const json& body) const
    {
        // The body holds advance_seconds or advance_epochs as strings; the tests read epoch and
        // time from the reply.
        const Reply moved = client.send("POST", "/admin/clock", body.dump());
        EXPECT_EQ(moved.status, 200) << moved.body;
        return moved.json();
    }

    [[nodiscard]] json proposal(std::uint64_t id) const
    {
        return client.get("/cosmos/gov/v1/proposals/" + std::to_string(id)).json()["proposal"];
    }

    [[nodiscard]] json tally(std::uint64_t id) const
    {
        return client.get("/cosmos/gov/v1/proposals/" + std::to_string(id) + "/tally").json()["tally"];
    }

    /// Sets the voting end of a proposal in its voting period.
    void endVotingAt(std::uint64_t id, const QDateTime& end) const
    {
        // Sent as UTC in ISO form, so the node reads the same instant whatever the local zone.
        const json change { { "voting_end_time", end.toUTC().toString(Qt::ISODate).toStdString() } };
        EXPECT_EQ(client.send("PUT", "/admin/proposals/" + std::to_string(id), change.dump()).status, 200);
    }

    // node must precede client, whose initializer reads node's host and port; each TimedNode
    // starts its own node.
    RunningNode node;
    TestClient client { node.host(), node.port() };
};

// balance is both the voter's funding and, as the test expects, its weight in the tally.
struct Ballot {
    std::string balance;
    std::int32_t option;
};

struct VotingCase {
    const char* name;
    std::vector<Ballot> ballots;
    std::string status;
};

// The example genesis' other holders own 14.571 kTSK of voting power; the default parameters
// ask a third of all power to vote, at most a third of the votes to veto, and more than half of
// the votes that did not abstain to say yes.
TEST(ChainTime, VotingEndsByTheClockWithTheFinalTallyAndTheVerdictOfTheRule)
{
    // With 1 TSK as 1000000000 base units, the other holders hold 14571000000000. First case:
    // 40000000000000 of 54571000000000 voted, above a third, and yes is 30 of 40 non-abstaining.
    // Second: 2000000000000 of 16571000000000 voted, below a third. Third: vetoes are 20 of 50,
    // above a third. Fourth: nobody outside abstention voted yes. Fifth: yes is 20 of 50.
    const std::vector<VotingCase> cases {
        { "a yes majority of a quorum", { { "30000000000000", yes }, { "10000000000000", no } },
            "PROPOSAL_STATUS_PASSED" },
        { "too few voting for a quorum", { { "1000000000000", yes }, { "1000000000000", abstain } },
            "PROPOSAL_STATUS_REJECTED" },
        { "vetoes above a third", { { "30000000000000", yes }, { "20000000000000", veto } },
            "PROPOSAL_STATUS_REJECTED" },
        { "only abstentions", { { "30000000000000", abstain } }, "PROPOSAL_STATUS_REJECTED" },
        { "a no majority", { { "30000000000000", no }, { "20000000000000", yes } }, "PROPOSAL_STATUS_REJECTED" },
    };
    for (const VotingCase& voting : cases) {
        SCOPED_TRACE(voting.name);
        // A new node per case, so each case starts with the proposal untouched and no voters.
        const TimedNode chain;
        json counted = json::parse(zeroTally);
        const char* const keys[] = { "", "yes_count", "abstain_count", "no_count", "no_with_veto_count" };
        for (std::size_t i = 0; i < voting.ballots.size(); ++i) {
            // Seeds 0x51, 0x52 and so on give each ballot its own voter.
            const TestKey voter = TestKey::fromSeed(static_cast<std::uint8_t>(0x51 + i));
            const Ballot& ballot = voting.ballots[i];
            const SignOptions options = chain.fund(voter, ballot.balance);
            const json cast
                = chain.include(voter, TxFactory::vote(genesis::votingProposal, voter.address, ballot.option), options);
            ASSERT_EQ(cast["code"], 0) << cast["raw_log"];
            // The tally counts each voter's whole balance under its option.
            counted[keys[ballot.option]] = ballot.balance;
        }
        EXPECT_EQ(chain.tally(genesis::votingProposal), counted) << "the live counts";
        // final_tally_result stays zero while voting runs.
        EXPECT_EQ(chain.proposal(genesis::votingProposal)["final_tally_result"], json::parse(zeroTally));

        // Voting now ends an hour ahead, so the block made next doesn't end it.
        chain.endVotingAt(genesis::votingProposal, QDateTime::currentDateTimeUtc().addSecs(3600));
        chain.client.commitBlock();
        EXPECT_EQ(chain.proposal(genesis::votingProposal)["status"], "PROPOSAL_STATUS_VOTING_PERIOD") << "not yet";

        // Two hours forward pass the end. The test expects the verdict without a commitBlock call,
        // with the counts frozen into final_tally_result and the live tally unchanged.
        chain.advanceClock(json { { "advance_seconds", "7200" } });
        const json ended = chain.proposal(genesis::votingProposal);
        EXPECT_EQ(ended["status"], voting.status);
        EXPECT_EQ(ended["final_tally_result"], counted);
        EXPECT_EQ(chain.tally(genesis::votingProposal), counted);
        EXPECT_EQ(chain.proposal(4)["status"], "PROPOSAL_STATUS_VOTING_PERIOD") << "another proposal votes on";
    }
}

TEST(ChainTime, VotingTheAdminEndsIsDecidedInTheNextBlockAndTakesNoMoreVotes)
{
    const TimedNode chain;
    const TestKey voter = TestKey::fromSeed(0x51);
    SignOptions options = chain.fund(voter, "30000000000000");
    ASSERT_EQ(chain.include(voter, TxFactory::vote(genesis::votingProposal, voter.address, yes), options)["code"], 0);

    // An end a day in the past takes effect only when a block runs.
    chain.endVotingAt(genesis::votingProposal, QDateTime::currentDateTimeUtc().addDays(-1));
    EXPECT_EQ(chain.proposal(genesis::votingProposal)["status"], "PROPOSAL_STATUS_VOTING_PERIOD")
        << "the end blocker decides";
    chain.client.commitBlock();
    EXPECT_EQ(chain.proposal(genesis::votingProposal)["status"], "PROPOSAL_STATUS_PASSED");
    EXPECT_EQ(chain.tally(genesis::votingProposal)["yes_count"], "30000000000000");

    // The first vote used sequence 0.
    options.sequence = 1;
    const json late = chain.include(voter, TxFactory::vote(genesis::votingProposal, voter.address, no), options);
    // After the proposal passed, the late vote fails in its block with gov code 3 and doesn't
    // reach the tally.
    EXPECT_EQ(late["code"], 3);
    EXPECT_EQ(late["codespace"], "gov");
    EXPECT_EQ(chain.tally(genesis::votingProposal)["no_count"], "0");
}

TEST(ChainTime, AStatusThatEndsTheVotingKeepsItsCountsAsTheFinalTally)
{
    const TimedNode chain;
    const TestKey voter = TestKey::fromSeed(0x51);
    const SignOptions options = chain.fund(voter, "5000");
    ASSERT_EQ(chain.include(voter, TxFactory::vote(4, voter.address, no), options)["code"], 0);
    // Setting an ending status through the admin copies the live counts into final_tally_result at
    // once, with no block.
    ASSERT_EQ(chain.client.send("PUT", "/admin/proposals/4", R"({"status":"PROPOSAL_STATUS_REJECTED"})").status, 200);
    const json ended = chain.proposal(4);
    EXPECT_EQ(ended["final_tally_result"]["no_count"], "5000");
    EXPECT_EQ(chain.tally(4), ended["final_tally_result"]);
}

TEST(ChainTime, UnbondingCompletesWhenItsEpochComes)
{
    const TimedNode chain;
    // The demo address from the example genesis holds an unbonding entry due in epoch 58.
    const std::string demo = genesis::demoAddress.toStdString();
    const std::string unbondingPath = "/brellwick/inference/collateral/unbonding/" + demo;
    const std::string balancePath = "/cosmos/bank/v1beta1/spendable_balances/" + demo;
    const auto balance
        = [&] { return chain.client.get(balancePath).json()["balances"][0]["amount"].get<std::string>(); };
    const std::string before = balance();

    // A day of seconds leaves the chain in epoch 57, so the entry stays.
    const json sameEpoch = chain.advanceClock(json { { "advance_seconds", "86400" } });
    EXPECT_EQ(sameEpoch["epoch"], "57");
    EXPECT_EQ(chain.client.get(unbondingPath).json()["unbondings"][0]["completion_epoch"], "58");

    // One epoch forward reaches 58: the entry is gone and its 50 TSK, 50000000000 base units, is
    // spendable again.
    const json nextEpoch = chain.advanceClock(json { { "advance_epochs", "1" } });
    EXPECT_EQ(nextEpoch["epoch"], "58");
    EXPECT_EQ(chain.client.get(unbondingPath).status, 404);
    EXPECT_EQ(Amount(balance()), Amount(before) + 50'000'000'000) << "the entry's 50 TSK came back";
    // The participants endpoint follows the same epoch.
    EXPECT_EQ(chain.client.get("/v1/epochs/current/participants").json()["active_participants"]["epoch_id"], "58");
}

TEST(ChainTime, AJailTimePassesWhenTheClockMoves)
{
    const TimedNode chain;
    const TestKey operatorKey = TestKey::fromSeed(0x61);
    SignOptions options = chain.fund(operatorKey, "1000");
    // Wall-clock time a day ahead; the check on the moved time below confirms that the chain's
    // clock passed it.
    const std::string inADay = QDateTime::currentDateTimeUtc().addDays(1).toString(Qt::ISODate).toStdString();
    ASSERT_EQ(chain.client
                  .send("PUT", "/admin/validators/" + operatorKey.valoperAddress,
                      json { { "jailed", true }, { "jailed_until", inADay } }.dump())
                  .status,
        200);
    // Still jailed, so unjail fails with code 4 and consumes sequence 0.
    EXPECT_EQ(chain.include(operatorKey, TxFactory::unjail(operatorKey.valoperAddress), options)["code"], 4);

    // 90000 seconds is 25 hours, which passes the one-day jail.
    const json moved = chain.advanceClock(json { { "advance_seconds", "90000" } });
    EXPECT_GT(QDateTime::fromString(QString::fromStdString(moved["time"].get<std::string>()), Qt::ISODate),
        QDateTime::fromString(QString::fromStdString(inADay), Qt::ISODate));
    options.sequence = 1;
    EXPECT_EQ(chain.include(operatorKey, TxFactory::unjail(operatorKey.valoperAddress), options)["code"], 0);
    EXPECT_EQ(chain.client.get("/cosmos/staking/v1beta1/validators/" + operatorKey.valoperAddress)
                  .json()["validator"]["jailed"],
        false);
}

TEST(ChainTime, TheClockRefusesWhatIsNoForwardStep)
{
    const TimedNode chain;
    // Each body must answer 400: a negative step, a number instead of a string, a non-numeric
    // count, an oversized step and a body that isn't an object.
    for (const std::string body : { R"({"advance_seconds":"-5"})", R"({"advance_seconds":5})",
             R"({"advance_epochs":"x"})", R"({"advance_seconds":"99999999999999"})", "[]" }) {
        EXPECT_EQ(chain.client.send("POST", "/admin/clock", body).status, 400) << body;
    }
}

} // namespace
} // namespace tesku::devnode::test
