/*
 * Checks how transaction search replies become TxHistoryItem rows for each TxSearchKind, and how
 * rows from several searches are joined and merged into one history. record reads one transaction
 * body together with its tx_response through test::readRecord, always for the same wallet;
 * response and body build the JSON texts that feed it. Later tests run whole replies through
 * readTxSearchReply, remove duplicates with joinTxHistory, and order and pick kinds with
 * mergeTxHistory. Each test builds its own inputs and shares only the constant wallet and the
 * bankSend message.
 */
#include "core/error.h"
#include "model/node_replies.h"
#include "model/tx_history_item.h"
#include "model/tx_search_response.h"
#include "tx_records.h"

#include <gtest/gtest.h>

#include <string>

namespace tesku {
namespace {

// The wallet every row is read for; it decides whether a transfer is a receive and which reward
// events count.
const QString wallet = QStringLiteral("tesku1wallet");

TxHistoryItem record(TxSearchKind kind, const std::string& tx, const std::string& response)
{
    return test::readRecord(kind, tx, response, wallet);
}

// Builds a successful tx_response with a fixed timestamp; extra is spliced in before the closing
// brace, so it must begin with a comma.
std::string response(const std::string& hash, int height, const std::string& extra = {})
{
    return R"({"txhash":")" + hash + R"(","height":")" + std::to_string(height)
        + R"(","code":0,"timestamp":"2024-05-01T10:00:00Z")" + extra + "}";
}

// The memo is pasted into the JSON text as it is, so it must not contain quotes.
std::string body(const std::string& messages, const std::string& memo = "")
{
    return R"({"body":{"messages":[)" + messages + R"(],"memo":")" + memo + R"("}})";
}

// A bank send of 1500 ntesku into the wallet, so it reads as money received.
const std::string bankSend
    = R"({"@type":"/cosmos.bank.v1beta1.MsgSend","from_address":"tesku1from","to_address":"tesku1wallet","amount":[{"denom":"ntesku","amount":"1500"}]})";

TEST(TxHistoryItem, ReadsTheCommonHeaderWithDefaults)
{
    const TxHistoryItem full = record(TxSearchKind::transfers, body(bankSend, "thanks"), response("AB", 42));
    EXPECT_EQ(full.txhash(), "AB");
    EXPECT_EQ(full.height(), 42);
    EXPECT_TRUE(full.success());
    EXPECT_EQ(full.timestamp(), QDateTime(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC));
    EXPECT_EQ(full.memo(), "thanks");

    // Taken before reading, because a missing or unreadable timestamp falls back to the current
    // time, which can only be compared as not earlier than this.
    const QDateTime before = QDateTime::currentDateTime();
    const TxHistoryItem bare = record(TxSearchKind::transfers, "{}", "{}");
    EXPECT_EQ(bare.txhash(), "");
    EXPECT_EQ(bare.height(), 0);
    EXPECT_TRUE(bare.success()) << "a missing code counts as 0";
    EXPECT_GE(bare.timestamp(), before);
    EXPECT_EQ(bare.type(), TxType::send);

    // Success needs code to be the number 0, or missing or null; the text "0" counts as a failure.
    const std::pair<std::string, bool> codes[] = { { R"({"code":5})", false }, { R"({"code":0})", true },
        { R"({"code":null})", true }, { R"({"code":"0"})", false } };
    for (const auto& [text, success] : codes) {
        EXPECT_EQ(record(TxSearchKind::votes, "{}", text).success(), success) << text;
    }
    // Heights come as decimal texts or numbers; a 2^70 timestamp or height costs only itself.
    EXPECT_EQ(record(TxSearchKind::votes, "{}", R"({"height":77})").height(), 77);
    // A height of 2^70 does not fit and reads as 0, while the txhash beside it is still read.
    const TxHistoryItem odd = record(
        TxSearchKind::votes, "{}", R"({"height":1180591620717411303424,"txhash":"H","timestamp":"yesterday"})");
    EXPECT_EQ(odd.height(), 0);
    EXPECT_EQ(odd.txhash(), "H");
    EXPECT_GE(odd.timestamp(), before);
    // A timestamp with nanosecond digits still parses to its date.
    EXPECT_EQ(record(TxSearchKind::votes, "{}", R"({"timestamp":"2024-05-01T10:00:00.123456789Z"})").timestamp().date(),
        QDate(2024, 5, 1));
}

TEST(TxHistoryItem, ReadsTransfers)
{
    // The first MsgSend supplies sender, recipient, amount and denom, and the recipient being the
    // wallet makes it a receive.
    const TxHistoryItem send = record(TxSearchKind::transfers, body(bankSend), response("A", 1));
    EXPECT_EQ(send.from(), "tesku1from");
    EXPECT_EQ(send.to(), "tesku1wallet");
    EXPECT_EQ(send.amount(), 1500);
    EXPECT_EQ(send.denom(), "ntesku");
    EXPECT_TRUE(send.isReceive(wallet));

    // Messages of other types are skipped, so the MsgSend in second place is the one read.
    const TxHistoryItem other = record(TxSearchKind::transfers,
        body(
            R"({"@type":"/x.MsgOther"},{"@type":"/cosmos.bank.v1beta1.MsgSend","from_address":"a","to_address":"b","amount":[{"denom":"uatom","amount":"9"}]})"),
        response("B", 1));
    EXPECT_EQ(other.from(), "a");
    EXPECT_EQ(other.denom(), "uatom");
    EXPECT_EQ(other.amount(), 9);

    // With no MsgSend at all, the row keeps the send type with empty addresses and a zero amount.
    const TxHistoryItem noSend = record(TxSearchKind::transfers, body(R"({"@type":"/x.MsgReward"})"), response("C", 1));
    EXPECT_EQ(noSend.type(), TxType::send);
    EXPECT_EQ(noSend.from(), "");
    EXPECT_EQ(noSend.to(), "");
    EXPECT_EQ(noSend.amount(), 0);

    // A numeric address is read as its text, an amount of "12x" reads as 0, and a missing denom
    // falls back to ntesku.
    const TxHistoryItem badAmount = record(TxSearchKind::transfers,
        body(R"({"@type":"/cosmos.bank.v1beta1.MsgSend","from_address":5,"amount":[{"amount":"12x"}]})"),
        response("D", 1));
    EXPECT_EQ(badAmount.from(), "5") << "numbers read as text";
    EXPECT_EQ(badAmount.amount(), 0);
    EXPECT_EQ(badAmount.denom(), "ntesku");

    // A contract execution found by the transfers search is read as a contract call: its funds
    // give the amount, and the single key of msg, "deposit", becomes the memo.
    const TxHistoryItem contract = record(TxSearchKind::transfers,
        body(
            R"({"@type":"/cosmwasm.wasm.v1.MsgExecuteContract","sender":"s","contract":"c","funds":[{"denom":"ntesku","amount":"7"}],"msg":{"deposit":{}}})"),
        response("E", 1));
    EXPECT_EQ(contract.type(), TxType::contractDeposit);
    EXPECT_EQ(contract.amount(), 7);
    EXPECT_EQ(contract.memo(), "deposit");
}

TEST(TxHistoryItem, ReadsVotesUnjailsGrantsAndCollateral)
{
    // A vote names its proposal in to and carries the chosen option in memo.
    const TxHistoryItem vote = record(TxSearchKind::votes,
        body(R"({"@type":"/cosmos.gov.v1.MsgVote","voter":"tesku1v","proposal_id":"12","option":"VOTE_OPTION_NO"})"),
        response("V", 3));
    EXPECT_EQ(vote.type(), TxType::vote);
    EXPECT_EQ(vote.from(), "tesku1v");
    EXPECT_EQ(vote.to(), "Proposal #12");
    EXPECT_EQ(vote.memo(), "VOTE_OPTION_NO");
    // Without a proposal id the label is left as "Proposal #" with nothing after it.
    EXPECT_EQ(record(TxSearchKind::votes, "{}", "{}").to(), "Proposal #");

    // Unjails accept the validator under either validator_addr or validator_address, and no @type
    // is needed.
    EXPECT_EQ(
        record(TxSearchKind::unjails, body(R"({"validator_addr":"teskuvaloper1a"})"), "{}").from(), "teskuvaloper1a");
    EXPECT_EQ(record(TxSearchKind::unjails, body(R"({"validator_address":"teskuvaloper1b"})"), "{}").from(),
        "teskuvaloper1b");

    // Grants read granter as from and grantee as to, again without checking @type.
    const TxHistoryItem grant = record(TxSearchKind::grants, body(R"({"granter":"g","grantee":"e"})"), "{}");
    EXPECT_EQ(grant.type(), TxType::grantPermissions);
    EXPECT_EQ(grant.from(), "g");
    EXPECT_EQ(grant.to(), "e");

    // The withdraw message is found past an unrelated first message; its participant fills both
    // from and to, and the amount comes from a single coin object rather than a list.
    const TxHistoryItem withdraw = record(TxSearchKind::collateral,
        body(
            R"({"@type":"/x.Other"},{"@type":"/inference.collateral.MsgWithdrawCollateral","participant":"p","amount":{"denom":"ntesku","amount":"300"}})"),
        "{}");
    EXPECT_EQ(withdraw.type(), TxType::collateralWithdraw);
    EXPECT_EQ(withdraw.from(), "p");
    EXPECT_EQ(withdraw.to(), "p");
    EXPECT_EQ(withdraw.amount(), 300);
    // A body that is not an object leaves the collateral row at its default, a deposit with no
    // addresses.
    const TxHistoryItem none = record(TxSearchKind::collateral, R"({"body":"text"})", "{}");
    EXPECT_EQ(none.type(), TxType::collateralDeposit);
    EXPECT_EQ(none.from(), "");
}

TEST(TxHistoryItem, ReadsVestingRewardsForThisWalletOnly)
{
    // Only vest_reward events naming this wallet count: the other participant's 999 and the
    // transfer's 5000 are ignored, and the result of 250 is not a sum of the wallet's entries.
    const std::string events = R"(,"events":[
        {"type":"vest_reward","attributes":[{"key":"participant","value":"tesku1wallet"},{"key":"amount","value":"100ntesku"}]},
        {"type":"vest_reward","attributes":[{"key":"participant","value":"tesku1other"},{"key":"amount","value":"999ntesku"}]},
        {"type":"transfer","attributes":[{"key":"participant","value":"tesku1wallet"},{"key":"amount","value":"5000"}]},
        {"type":"vest_reward","attributes":[{"key":"amount","value":"1"},{"key":"participant","value":"tesku1wallet"},{"key":"amount","value":"250ntesku"}]}])";
    // Of the claims, the epoch comes out as 42, from the top-level claim by the wallet written as
    // a number, not 41 from the claim nested in MsgExec nor 3 from the other creator.
    const std::string messages = body(R"({"@type":"/cosmos.authz.v1beta1.MsgExec","msgs":[
        {"@type":"/inference.inference.MsgClaimRewards","creator":"tesku1other","epoch_index":"3"},
        {"@type":"/inference.inference.MsgClaimRewards","creator":"tesku1wallet","epoch_index":"41"}]},
        {"@type":"/inference.inference.MsgClaimRewards","creator":"tesku1wallet","epoch_index":42}, 
        {"@type":"/cosmwasm.wasm.v1.MsgExecuteContract","sender":"x"})");
    const TxHistoryItem reward = record(TxSearchKind::vestingRewards, messages, response("R", 9, events));
    EXPECT_EQ(reward.type(), TxType::vestingReward);
    EXPECT_EQ(reward.amount(), 250);
    EXPECT_EQ(reward.epochIndex(), 42);
    // A reward row shows the fixed source text and the wallet as recipient, and isReceive holds
    // for whatever address is asked.
    EXPECT_EQ(reward.from(), "Epoch Reward");
    EXPECT_EQ(reward.to(), wallet);
    EXPECT_TRUE(reward.isReceive(QStringLiteral("tesku1somebodyelse")));

    // With no events or claims, the amount is zero and there is no epoch.
    const TxHistoryItem bare = record(TxSearchKind::vestingRewards, "{}", "{}");
    EXPECT_EQ(bare.amount(), 0);
    EXPECT_FALSE(bare.epochIndex().has_value());
}

TEST(TxHistoryItem, ReadsContractCalls)
{
    // With empty funds, a withdraw call takes its amount from msg.withdraw.amount and its type
    // from the msg key.
    const TxHistoryItem withdraw = record(TxSearchKind::contracts,
        body(R"({"sender":"s","contract":"c","funds":[],"msg":{"withdraw":{"amount":"42"}}})"), "{}");
    EXPECT_EQ(withdraw.type(), TxType::contractWithdraw);
    EXPECT_EQ(withdraw.amount(), 42);
    EXPECT_EQ(withdraw.memo(), "withdraw");
    EXPECT_EQ(withdraw.from(), "s");
    EXPECT_EQ(withdraw.to(), "c");

    // When funds are sent, the call is a deposit whose amount comes from the funds, 7, not from
    // the 42 inside msg.
    const TxHistoryItem funded = record(
        TxSearchKind::contracts, body(R"({"funds":[{"amount":"7"}],"msg":{"deposit":{"amount":"42"}}})"), "{}");
    EXPECT_EQ(funded.type(), TxType::contractDeposit);
    EXPECT_EQ(funded.amount(), 7);

    // A msg that is not an object gives no memo, yet the funds are still read.
    const TxHistoryItem notObject
        = record(TxSearchKind::contracts, body(R"({"funds":[{"amount":"7"}],"msg":"x"})"), "{}");
    EXPECT_EQ(notObject.memo(), "");
    EXPECT_EQ(notObject.amount(), 7);
}

// Reads a whole search reply as votes for the wallet, used where the kind does not matter.
std::vector<TxHistoryItem> readVotes(const std::string& body)
{
    return readTxSearchReply(body, TxSearchKind::votes, wallet);
}

TEST(TxSearchResponse, PairsResultsWithTheirTransactions)
{
    // Responses are paired with txs by position; the second response has no transaction and is
    // read against an empty object, and its 2^70 height reads as 0.
    const auto records = readTxSearchReply(
        R"({"txs":[{"body":{"memo":"first"}}],"tx_responses":[{"txhash":"A","height":"5"},{"txhash":"B","height":"1180591620717411303424"}]})",
        TxSearchKind::transfers, wallet);
    ASSERT_EQ(records.size(), 2U);
    EXPECT_EQ(records[0].txhash(), "A");
    EXPECT_EQ(records[0].height(), 5);
    EXPECT_EQ(records[0].memo(), "first");
    EXPECT_EQ(records[1].txhash(), "B");
    EXPECT_EQ(records[1].memo(), "") << "no transaction for it: read as {}";
    EXPECT_EQ(records[1].height(), 0);

    // A reply that is not a JSON object, is truncated, or holds a misspelled literal gives an
    // empty list instead of throwing.
    for (const char* notAnObject :
        { "[]", "null", "<html>", "", R"({"tx_responses":[{"txhash":"A"})", R"({"tx_responses":[{"txhash":"A"}])",
            R"({"tx_responses":[{"txhash":tru}]})", R"({"tx_responses":[{"code":nul}]})" }) {
        EXPECT_TRUE(readVotes(notAnObject).empty()) << notAnObject;
    }
    EXPECT_EQ(readVotes(R"({"tx_responses":[{"txhash":"A","log":[1 2]}]})").size(), 1U)
        << "a fault in a part the history never reads costs nothing";
    // An entry that is not an object, in tx_responses or in txs, makes the reply throw.
    EXPECT_THROW(static_cast<void>(readVotes(R"({"tx_responses":[{"txhash":"A"},"text"]})")), Error);
    EXPECT_THROW(static_cast<void>(readVotes(R"({"tx_responses":[{}],"txs":[1]})")), Error);

    // Builds maxPageItems entries, each followed by a comma.
    std::string fullPage = R"({"tx_responses":[)";
    for (std::size_t i = 0; i < maxPageItems; ++i) {
        fullPage += R"({"txhash":"A)" + std::to_string(i) + R"("},)";
    }
    // Dropping the last comma closes a reply of exactly one page, which is read in full.
    EXPECT_EQ(readVotes(fullPage.substr(0, fullPage.size() - 1) + "]}").size(), maxPageItems);
    // Appending one more entry exceeds a page, and the reply throws.
    EXPECT_THROW(static_cast<void>(readVotes(fullPage + R"({"txhash":"B"}]})")), Error)
        << "more entries than a page holds";
}

TEST(TxSearchResponse, JoinsTwoRequestsWithoutDuplicates)
{
    // B comes in both replies, as a success in the first and with code 1 in the second.
    auto first = readVotes(R"({"tx_responses":[{"txhash":"A","height":"3"},{"txhash":"B","height":"9"}]})");
    auto second = readVotes(
        R"({"tx_responses":[{"txhash":"B","height":"9","code":1},{"txhash":"C","height":"5"},{"height":"1"}]})");
    // The join keeps the first copy of each hash and orders rows by height, highest first: B at 9,
    // C at 5, A at 3, and the hashless row at 1, which is kept.
    const auto joined = joinTxHistory({ std::move(first), std::move(second) });
    ASSERT_EQ(joined.size(), 4U);
    EXPECT_EQ(joined[0].txhash(), "B");
    EXPECT_TRUE(joined[0].success()) << "the first request's copy stays";
    EXPECT_EQ(joined[1].txhash(), "C");
    EXPECT_EQ(joined[2].txhash(), "A");
    EXPECT_EQ(joined[3].txhash(), "");
}

TEST(TxHistoryMerge, KeepsTheFirstKindReadAndOrdersByHeight)
{
    // Three transfer bodies: a send into the wallet, a send from the wallet to itself, and a
    // contract call made by the wallet.
    const std::string toWallet = body(bankSend);
    const std::string selfSend = body(
        R"({"@type":"/cosmos.bank.v1beta1.MsgSend","from_address":"tesku1wallet","to_address":"tesku1wallet","amount":[{"amount":"5"}]})");
    const std::string contract = body(
        R"({"@type":"/cosmwasm.wasm.v1.MsgExecuteContract","sender":"tesku1wallet","contract":"c","msg":{"claim":{}}})");

    // CONTRACT appears under both transfers and contracts, and COLL under both vestingRewards and
    // collateral, so each must come out once.
    TxHistoryResults results;
    results.transfers = { record(TxSearchKind::transfers, toWallet, response("T1", 10)),
        record(TxSearchKind::transfers, selfSend, response("SELF", 30)),
        record(TxSearchKind::transfers, contract, response("CONTRACT", 20)) };
    results.contracts = { record(TxSearchKind::contracts, contract, response("CONTRACT", 20)) };
    results.vestingRewards = { record(TxSearchKind::vestingRewards, "{}", response("REWARD", 40)),
        record(TxSearchKind::vestingRewards, "{}", response("COLL", 15)) };
    results.collateral = { record(TxSearchKind::collateral, "{}", response("COLL", 15)) };
    results.votes = { record(TxSearchKind::votes, "{}", response("VOTE", 25)) };
    results.grants = { record(TxSearchKind::grants, "{}", response("GRANT", 5)) };
    results.unjails = { record(TxSearchKind::unjails, "{}", response("UNJAIL", 1)) };

    // Rows come out ordered by height from 40 down to 1; COLL keeps the vestingReward type rather
    // than collateral, and transfers whose recipient is the wallet, even a send to itself, come
    // out as receive.
    const std::vector<TxHistoryItem> history = mergeTxHistory(std::move(results));
    std::vector<std::pair<QString, TxType>> rows;
    for (const TxHistoryItem& row : history) {
        rows.emplace_back(row.txhash(), row.type());
    }
    const std::vector<std::pair<QString, TxType>> expected = {
        { "REWARD", TxType::vestingReward },
        { "SELF", TxType::receive },
        { "VOTE", TxType::vote },
        { "CONTRACT", TxType::contractDeposit },
        { "COLL", TxType::vestingReward },
        { "T1", TxType::receive },
        { "GRANT", TxType::grantPermissions },
        { "UNJAIL", TxType::unjail },
    };
    EXPECT_EQ(rows, expected);
}

TEST(TxHistoryMerge, TypeNames)
{
    // Each type name is the enum member's name prefixed with "TxType.".
    EXPECT_EQ(txTypeName(TxType::send), "TxType.send");
    EXPECT_EQ(txTypeName(TxType::grantPermissions), "TxType.grantPermissions");
    EXPECT_EQ(txTypeName(TxType::contractWithdraw), "TxType.contractWithdraw");
}

} // namespace
} // namespace tesku
