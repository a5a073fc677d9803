/*
 * Checks how NodeReplies turns raw JSON reply bodies from a chain node into typed values: account
 * numbers, balances, node status, broadcast and lookup results, proposals, tallies, validators,
 * collateral and participant hosts. Each test feeds literal bodies and compares the fields read,
 * or expects an Error for bodies that are not JSON, have the wrong shape, or hold numbers out of
 * range. Fields that are merely missing or oddly typed usually fall back to a default instead of
 * throwing. The tests share no state, so they can run in any order.
 */
#include "core/error.h"
#include "model/node_replies.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace tesku {
namespace {

TEST(NodeReplies, AccountNumbersFromEveryAccountShape)
{
    // The account fields may sit directly in the account object, under base_account, or under
    // base_vesting_account.base_account; an account with none of them reads as zeros. The largest
    // 64-bit value (18446744073709551615) still fits, and a sequence written as a bare JSON number
    // reads like a text.
    const std::pair<const char*, AccountInfo> cases[] = {
        { R"({"account":{"@type":"/cosmos.auth.v1beta1.BaseAccount","account_number":"7","sequence":"3"}})", { 7, 3 } },
        { R"({"account":{"base_account":{"account_number":"8","sequence":"1"},"name":"module"}})", { 8, 1 } },
        { R"({"account":{"base_vesting_account":{"base_account":{"account_number":"9","sequence":"4"},"original_vesting":[]}}})",
            { 9, 4 } },
        { R"({"account":{"address":"tesku1x"}})", { 0, 0 } },
        { R"({"account":{"account_number":"18446744073709551615","sequence":2}})", { 18446744073709551615ULL, 2 } },
    };
    for (const auto& [body, expected] : cases) {
        const AccountInfo info = NodeReplies::accountInfo(body);
        EXPECT_EQ(info.accountNumber, expected.accountNumber) << body;
        EXPECT_EQ(info.sequence, expected.sequence) << body;
    }
    // Throws for an account that is not an object, a missing account, a non-numeric number, a
    // sequence of 2^64 (one past the 64-bit range) and a truncated body.
    for (const char* body : { R"({"account":"x"})", R"({})", R"({"account":{"account_number":"x"}})",
             R"({"account":{"sequence":"18446744073709551616"}})", R"({"account":{"account_number":"1")" }) {
        EXPECT_THROW(static_cast<void>(NodeReplies::accountInfo(body)), Error) << body;
    }
}

// Only the first ntesku entry counts: the uatom entry and the later ntesku entry of 2 are skipped,
// and 2^70 base units fit because Amount is not limited to 64 bits.
TEST(NodeReplies, BalancesTakeTheFirstNteskuEntry)
{
    EXPECT_EQ(
        NodeReplies::spendableBalance(
            R"({"balances":[{"denom":"uatom","amount":"1"},{"denom":"ntesku","amount":"1180591620717411303424"},{"denom":"ntesku","amount":"2"}]})"),
        Amount("1180591620717411303424"));
    // A balance list without any ntesku entry reads as zero rather than failing.
    EXPECT_EQ(NodeReplies::spendableBalance(R"({"balances":[{"denom":"uatom","amount":"1"}]})"), 0);
    EXPECT_EQ(NodeReplies::spendableBalance(R"({"balances":[{"denom":"ntesku","amount":"0100"}]})"), 100)
        << "leading zeros are no octal prefix";
    // A vesting reply without total_amount also reads as zero.
    EXPECT_EQ(NodeReplies::vesting(R"({})"), 0);
    EXPECT_EQ(NodeReplies::vesting(R"({"total_amount":[{"denom":"ntesku","amount":"40"}]})"), 40);
    // Throws for a missing or non-array balances field, a fractional amount, an entry that is not
    // an object, an HTML error page and a truncated body.
    for (const char* body : { R"({})", R"({"balances":"none"})", R"({"balances":[{"denom":"ntesku","amount":"1.5"}]})",
             R"({"balances":["ntesku"]})", "<html>502</html>", R"({"balances":[{"denom":"ntesku","amount":"5"})" }) {
        EXPECT_THROW(static_cast<void>(NodeReplies::spendableBalance(body)), Error) << body;
    }
}

TEST(NodeReplies, StatusBroadcastAndLookup)
{
    // The status may come wrapped in a JSON-RPC result object or bare; both forms are read.
    const NodeStatus wrapped = NodeReplies::nodeStatus(
        R"({"jsonrpc":"2.0","result":{"node_info":{"network":"tesku-devnet"},"sync_info":{"catching_up":true}}})");
    EXPECT_EQ(wrapped.network, "tesku-devnet");
    EXPECT_TRUE(wrapped.catchingUp);
    // catching_up is read only as a JSON boolean, so the text "true" gives false; a missing
    // network gives an empty string.
    const NodeStatus bare = NodeReplies::nodeStatus(R"({"node_info":{},"sync_info":{"catching_up":"true"}})");
    EXPECT_EQ(bare.network, "");
    EXPECT_FALSE(bare.catchingUp);

    // A missing code means 0, which leaves the transaction pending: acceptance into the mempool is
    // not inclusion in a block.
    const BroadcastResult accepted = NodeReplies::broadcastResult(R"({"tx_response":{"txhash":"AB"}})");
    EXPECT_EQ(accepted.code, 0);
    EXPECT_EQ(accepted.txhash, "AB");
    EXPECT_EQ(accepted.status, TxStatus::pending) << "a broadcast's acceptance is not the block's";
    // Any nonzero code marks the broadcast as failed and keeps the node's raw_log for display.
    const BroadcastResult refused = NodeReplies::broadcastResult(
        R"({"tx_response":{"code":32,"txhash":"CD","raw_log":"account sequence mismatch"}})");
    EXPECT_EQ(refused.code, 32);
    EXPECT_EQ(refused.rawLog, "account sequence mismatch");
    EXPECT_EQ(refused.status, TxStatus::failed);
    // A code given as text, or a reply without tx_response, throws instead of being guessed.
    EXPECT_THROW(static_cast<void>(NodeReplies::broadcastResult(R"({"tx_response":{"code":"32"}})")), Error);
    EXPECT_THROW(static_cast<void>(NodeReplies::broadcastResult(R"({"code":3})")), Error);

    // No tx_response means the transaction is not known yet, so the lookup gives nullopt instead
    // of an error.
    EXPECT_FALSE(NodeReplies::txByHash(R"({})", "H").has_value());
    // When the reply has no txhash, the requested hash is filled in; code 5 makes the status
    // failed.
    const auto found = NodeReplies::txByHash(R"({"tx_response":{"code":5,"raw_log":"insufficient funds"}})", "H");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->txhash, "H");
    EXPECT_EQ(found->code, 5);
    EXPECT_EQ(found->status, TxStatus::failed);
    // The reply's hash is compared without regard to case, so "ab" answers a lookup for "AB"; code
    // 0 then means included.
    const auto included = NodeReplies::txByHash(R"({"tx_response":{"code":0,"txhash":"ab"}})", "AB");
    ASSERT_TRUE(included.has_value());
    EXPECT_EQ(included->status, TxStatus::included);
    // A reply naming a different hash is treated as no answer at all.
    EXPECT_FALSE(NodeReplies::txByHash(R"({"tx_response":{"code":0,"txhash":"CD"}})", "AB").has_value())
        << "an answer about another transaction";
}

TEST(NodeReplies, ProposalsValidatorsAndCollateral)
{
    // Proposal fields are read one by one: an unreadable start time becomes nullopt, an unreadable
    // no_count adds nothing, so the total equals yes_count, and messageType is the first message's
    // @type. The empty second entry still yields a proposal, with an empty messageType.
    const auto proposals
        = NodeReplies::proposals(R"({"proposals":[{"id":"12","title":"Raise","status":"PROPOSAL_STATUS_VOTING_PERIOD",
        "voting_end_time":"2026-12-20T10:00:00Z","voting_start_time":"soon",
        "final_tally_result":{"yes_count":"1180591620717411303424","no_count":"x"},
        "messages":[{"@type":"/cosmos.gov.v1.MsgExecLegacyContent"},{"@type":"/second"}]},{}]})");
    ASSERT_EQ(proposals.size(), 2U);
    EXPECT_EQ(proposals[0].id, "12");
    EXPECT_TRUE(proposals[0].isVotingPeriod());
    EXPECT_FALSE(proposals[0].votingStartTime.has_value());
    EXPECT_EQ(proposals[0].votingEndTime, QDateTime(QDate(2026, 12, 20), QTime(10, 0), Qt::UTC));
    EXPECT_EQ(proposals[0].finalTallyResult.totalVotes(), Amount("1180591620717411303424"));
    EXPECT_EQ(proposals[0].messageType, "/cosmos.gov.v1.MsgExecLegacyContent");
    EXPECT_EQ(proposals[1].messageType, "");
    // A single-proposal reply without a proposal key gives nullopt.
    EXPECT_FALSE(NodeReplies::proposal(R"({})").has_value());

    // An error reply with code and message, or a reply without validator, gives nullopt; jailed
    // counts only as a JSON boolean, so the text "true" reads as false.
    EXPECT_FALSE(NodeReplies::validatorInfo(R"({"code":5,"message":"validator not found"})").has_value());
    EXPECT_FALSE(NodeReplies::validatorInfo(R"({})").has_value());
    EXPECT_FALSE(NodeReplies::validatorInfo(R"({"validator":{"jailed":"true"}})")->jailed);
    EXPECT_TRUE(NodeReplies::validatorInfo(R"({"code":0,"validator":{"jailed":true}})")->jailed);

    // A collateral reply whose amount object is empty or missing reads as zero.
    EXPECT_EQ(NodeReplies::collateral(R"({"amount":{"denom":"ntesku","amount":"77"}})"), 77);
    EXPECT_EQ(NodeReplies::collateral(R"({"amount":{}})"), 0);
    EXPECT_EQ(NodeReplies::collateral(R"({})"), 0);

    // completion_epoch may be text or a number; an unreadable one ("soon") becomes 0 while the
    // entry is still kept.
    const auto unbonding = NodeReplies::unbondingCollateral(
        R"({"unbondings":[{"amount":{"amount":"5"},"completion_epoch":"12"},{"completion_epoch":13},{"completion_epoch":"soon"}]})");
    ASSERT_EQ(unbonding.size(), 3U);
    EXPECT_EQ(unbonding[0].amount, 5);
    EXPECT_EQ(unbonding[0].completionEpoch, 12);
    EXPECT_EQ(unbonding[1].completionEpoch, 13);
    EXPECT_EQ(unbonding[2].completionEpoch, 0);
}

// Lays the four counts out in one array so a whole tally compares in a single expectation.
std::array<Amount, 4> countsOf(const TallyResult& tally)
{
    return { tally.yesCount, tally.abstainCount, tally.noCount, tally.noWithVetoCount };
}

TEST(NodeReplies, TallyCountsReadAsAProposalsFinalTally)
{
    // Each count is optional and may be a decimal text or a bare JSON number, even 2^64; null,
    // fractional and negative counts each read as 0 without touching the others, so the last case
    // keeps only the 9.
    const std::pair<std::string, std::array<Amount, 4>> cases[] = {
        { R"({"yes_count":"41000000000000","abstain_count":"1200000000000","no_count":"800000000000","no_with_veto_count":"0"})",
            { Amount("41000000000000"), Amount("1200000000000"), Amount("800000000000"), 0 } },
        { R"({"no_count":"7"})", { 0, 0, 7, 0 } },
        { R"({})", { 0, 0, 0, 0 } },
        { R"({"yes_count":"1180591620717411303424","no_with_veto_count":18446744073709551616})",
            { Amount("1180591620717411303424"), 0, 0, Amount("18446744073709551616") } },
        { R"({"yes_count":null,"abstain_count":"1.5","no_count":"-3","no_with_veto_count":"9"})", { 0, 0, 0, 9 } },
    };
    for (const auto& [counts, expected] : cases) {
        // The same counts text is read both as a tally reply and as a proposal's
        // final_tally_result, and both must give the same four numbers.
        EXPECT_EQ(countsOf(NodeReplies::tally(R"({"tally":)" + counts + "}")), expected) << counts;
        const std::optional<ProposalItem> proposal
            = NodeReplies::proposal(R"({"proposal":{"id":"1","final_tally_result":)" + counts + "}}");
        ASSERT_TRUE(proposal.has_value()) << counts;
        EXPECT_EQ(countsOf(proposal->finalTallyResult), expected) << "read the same way: " << counts;
    }
    // Throws for a missing tally, a tally that is a text or an array, a truncated body, an HTML
    // page and an empty body.
    for (const char* body : { R"({})", R"({"tally":"0"})", R"({"tally":[]})", R"({"tally":{"yes_count":"1"})",
             "<html>502 Bad Gateway</html>", "" }) {
        EXPECT_THROW(static_cast<void>(NodeReplies::tally(body)), Error) << body;
    }
}

TEST(NodeReplies, ParticipantHostsOncePerHostFromNodeUrlsOnly)
{
    const ParticipantHosts found = NodeReplies::participantHosts(R"({"active_participants":{"participants":[
        {"inference_url":"http://127.0.0.2:8000"},{"inference_url":"HTTP://127.0.0.2:9000/"},{"inference_url":""},
        {"inference_url":"http://[not a url"},{},{"inference_url":"https://127.0.0.3"},
        {"inference_url":"file:///etc/passwd"},{"inference_url":"ftp://127.0.0.4"},{"inference_url":"http://u@127.0.0.5"},
        {"inference_url":"http://127.0.0.6/api"},{"inference_url":"http://127.0.0.7?x=1"},{"inference_url":7}]}})");
    EXPECT_EQ(found.hosts, (QStringList { "127.0.0.2", "127.0.0.3" }));
    EXPECT_FALSE(found.truncated);
    // A reply without active_participants gives an empty list rather than an error.
    EXPECT_TRUE(NodeReplies::participantHosts(R"({})").hosts.isEmpty());
}

TEST(NodeReplies, AParticipantsListGivesAtMostItsBoundOfHosts)
{
    // Builds 150 distinct hosts, each listed twice with the same URL.
    std::string body = R"({"active_participants":{"participants":[)";
    for (int i = 0; i < 150; ++i) {
        // Every host twice: repeats do not count against the bound.
        for (int copy = 0; copy < 2; ++copy) {
            body += R"({"inference_url":"http://127.1.0.)" + std::to_string(i) + R"(:8000"},)";
        }
    }
    // Replaces the comma after the last entry with the closing bracket of the array.
    body.back() = ']';
    body += "}}";
    const ParticipantHosts found = NodeReplies::participantHosts(body);
    // The list stops at maxParticipantHosts hosts; the last kept host has index
    // maxParticipantHosts - 1, so hosts are taken from the front, each once, and truncated reports
    // that some were dropped.
    ASSERT_EQ(found.hosts.size(), maxParticipantHosts);
    EXPECT_EQ(found.hosts.back(), QStringLiteral("127.1.0.%1").arg(maxParticipantHosts - 1));
    EXPECT_TRUE(found.truncated);
}

TEST(NodeReplies, AmountsOfMoreThanFortyDigitsAreUnreadable)
{
    // Forty nines is the longest amount still read; a 1 followed by forty zeros has 41 digits and
    // throws, and collateral amounts keep the same limit.
    const std::string fortyDigits(40, '9');
    const auto balances
        = [](const std::string& amount) { return R"({"balances":[{"denom":"ntesku","amount":")" + amount + R"("}]})"; };
    EXPECT_EQ(NodeReplies::spendableBalance(balances(fortyDigits)), Amount(fortyDigits));
    EXPECT_THROW(static_cast<void>(NodeReplies::spendableBalance(balances("1" + std::string(40, '0')))), Error);
    const std::string longCollateral = R"({"amount":{"amount":")" + std::string(41, '7') + R"("}})";
    EXPECT_THROW(static_cast<void>(NodeReplies::collateral(longCollateral)), Error);
}

TEST(NodeReplies, AProposalListLongerThanAPageIsUnreadable)
{
    // Builds a proposal list of count entries, putting a comma before every entry but the first.
    const auto list = [](std::size_t count) {
        std::string body = R"({"proposals":[)";
        for (std::size_t i = 0; i < count; ++i) {
            body += (i == 0 ? "" : ",") + std::string(R"({"id":"1"})");
        }
        return body + "]}";
    };
    // Exactly maxPageItems proposals are read; one more makes the whole reply unreadable.
    EXPECT_EQ(NodeReplies::proposals(list(maxPageItems)).size(), maxPageItems);
    EXPECT_THROW(static_cast<void>(NodeReplies::proposals(list(maxPageItems + 1))), Error);
}

} // namespace
} // namespace tesku
