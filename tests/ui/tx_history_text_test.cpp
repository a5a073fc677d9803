/*
 * Checks the text functions that turn one transaction record into its history row (txTile) and its
 * detail sheet (txDetail), along with the middle shortening of long texts, the relative and sheet
 * dates, and the history model that moves its dates on by itself. The helpers wrap one message in
 * a transaction body as JSON, pair it with one fixed response, and read it through
 * test::readRecord as a search of the given kind would. Every record is read for the same wallet,
 * and the fixed `now` is passed in as the present.
 */
#include "tx_records.h"
#include "ui/home/tx_history_model.h"
#include "ui/home/tx_history_text.h"
#include "ui/widgets/date_text.h"
#include "ui/widgets/display_text.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <string>

namespace tesku {
namespace {

const QString wallet = QStringLiteral("tesku13dzj0wfdf74qzr6stg0h6cs4mz3ejqwfcf3vhp");
const QString other = QStringLiteral("tesku1xgu42v2e4gzegftgdhx27yzdljxmf23m6mcc00");
const QString contract = QStringLiteral("tesku14hj2tavq8fpesdwxxcu44rty3hh90vhujrvcmstl4zr3txmfvw9s5fm6zm");
using Tone = Palette::Tone;

// Passed to every tile and date call as the present, so the expected relative dates do not depend
// on the real clock.
const QDateTime now(QDate(2024, 3, 20), QTime(12, 0), Qt::LocalTime);

/// The record a search of `kind` reads from a transaction of one `message`.
TxHistoryItem record(TxSearchKind kind, const std::string& message, const std::string& memo = "")
{
    // `message` must already be the text of a JSON object; an empty one, as reward({}) passes,
    // leaves the message list empty.
    const std::string tx = R"({"body":{"messages":[)" + message + R"(],"memo":")" + memo + R"("}})";
    // Every record shares this response: hash A1B2, height 42, code 0 for success, and the
    // timestamp the tile cases expect to read as 2m ago. The sheet tests check the hash and height
    // back.
    const std::string response = R"({"txhash":"A1B2","height":"42","code":0,"timestamp":"2024-03-20T11:58:00Z"})";
    return test::readRecord(kind, tx, response, wallet);
}

// A bank send of 1500000000 ntesku, which the tiles show as 1.50 TSK, so one TSK is 10^9 ntesku.
// Which side `wallet` is on decides between Sent and Received.
std::string bankSend(const QString& from, const QString& to)
{
    return R"({"@type":"/cosmos.bank.v1beta1.MsgSend","from_address":")" + from.toStdString() + R"(","to_address":")"
        + to.toStdString() + R"(","amount":[{"denom":"ntesku","amount":"1500000000"}]})";
}

// An execute call on the contract carrying `msg` and 2500000000 ntesku of funds. The title follows
// the action key of `msg` (deposit, withdraw), and a `msg` that is not an object falls back to
// Contract, as the cases expect.
TxHistoryItem contractCall(const std::string& msg)
{
    return record(TxSearchKind::contracts,
        R"({"@type":"/cosmwasm.wasm.v1.MsgExecuteContract","sender":")" + wallet.toStdString() + R"(","contract":")"
            + contract.toStdString() + R"(","msg":)" + msg + R"(,"funds":[{"denom":"ntesku","amount":"2500000000"}]})");
}

// A vote by `wallet` on proposal 12, with `option` as the raw enum text.
TxHistoryItem vote(const std::string& option)
{
    return record(TxSearchKind::votes,
        R"({"@type":"/cosmos.gov.v1.MsgVote","voter":")" + wallet.toStdString() + R"(","proposal_id":"12","option":")"
            + option + R"("})");
}

// `kind` completes the message type after the tesku.miner prefix, so MsgDepositCollateral and
// MsgWithdrawCollateral give the two collateral rows, each carrying 3000000000 ntesku.
TxHistoryItem collateral(const std::string& kind)
{
    return record(TxSearchKind::collateral,
        R"({"@type":"/tesku.miner.)" + kind + R"(","participant":")" + wallet.toStdString()
            + R"(","amount":{"denom":"ntesku","amount":"3000000000"}})");
}

// `claims` is the whole message text: epochClaim names epoch 7, while an empty text gives a reward
// record with no message, whose title falls back to Vesting Reward.
TxHistoryItem reward(const std::string& claims)
{
    return record(TxSearchKind::vestingRewards, claims);
}

const std::string epochClaim
    = R"({"@type":"/tesku.vesting.MsgClaimRewards","creator":")" + wallet.toStdString() + R"(","epoch_index":"7"})";

// One expected tile per case; `name` labels any expectation that fails.
struct TileCase {
    const char* name;
    TxHistoryItem item;
    TxTile tile;
};

TEST(TxHistoryText, EveryKindOfRecordHasItsRow)
{
    const QString twoMinutes = QStringLiteral("2m ago");
    // The contract and the other address shortened as shortenMiddle does: the first ten
    // characters, three dots, then the last six.
    const QString shortContract = QStringLiteral("tesku14hj2...5fm6zm");
    const QString shortOther = QStringLiteral("tesku1xgu4...6mcc00");
    // Where a record has no counterparty (unjail, collateral, reward), the date moves up into
    // firstLine and `date` stays empty. Votes and grants carry no amount and leave `amount` empty.
    // Contract deposits and sends show a minus, contract withdraws and receipts a plus.
    const TileCase cases[] = {
        { "deposit", contractCall(R"({"deposit":{}})"),
            { "Deposit", shortContract, twoMinutes, "rocket", Tone::contract, "-2.50 TSK" } },
        { "withdraw", contractCall(R"({"withdraw":{"amount":"42"}})"),
            { "Withdraw", shortContract, twoMinutes, "arrow-down", Tone::incoming, "+2.50 TSK" } },
        { "no action", contractCall(R"("not an object")"),
            { "Contract", shortContract, twoMinutes, "rocket", Tone::contract, "-2.50 TSK" } },
        { "vote", vote("VOTE_OPTION_NO_WITH_VETO"),
            { "Vote: No with Veto", "Proposal #12", twoMinutes, "ballot", Tone::vote, {} } },
        { "unjail", record(TxSearchKind::unjails, R"({"@type":"/tesku.miner.MsgUnjail","validator_address":"v"})"),
            { "Unjail", twoMinutes, {}, "lock-open", Tone::unjail, {} } },
        { "grant",
            record(TxSearchKind::grants,
                R"({"@type":"/cosmos.authz.v1beta1.MsgGrant","granter":")" + wallet.toStdString() + R"(","grantee":")"
                    + other.toStdString() + R"("})"),
            { "Grant Permissions", shortOther, twoMinutes, "key", Tone::permissions, {} } },
        { "collateral deposit", collateral("MsgDepositCollateral"),
            { "Collateral Deposit", twoMinutes, {}, "shield", Tone::collateralDeposit, "-3 TSK" } },
        { "collateral withdraw", collateral("MsgWithdrawCollateral"),
            { "Collateral Withdraw", twoMinutes, {}, "shield", Tone::collateralWithdraw, "-3 TSK" } },
        { "reward", reward(epochClaim), { "Epoch 7 Reward", twoMinutes, {}, "stars", Tone::reward, "+0 TSK" } },
        { "reward without epoch", reward({}), { "Vesting Reward", twoMinutes, {}, "stars", Tone::reward, "+0 TSK" } },
        { "received", record(TxSearchKind::transfers, bankSend(other, wallet)),
            { "Received", shortOther, twoMinutes, "arrow-down", Tone::incoming, "+1.50 TSK" } },
        { "sent", record(TxSearchKind::transfers, bankSend(wallet, other)),
            { "Sent", shortOther, twoMinutes, "arrow-up", Tone::outgoing, "-1.50 TSK" } },
    };
    // Each field is compared on its own, so a failure names both the field and the case.
    for (const TileCase& testCase : cases) {
        const TxTile tile = txTile(testCase.item, wallet, now);
        EXPECT_EQ(tile.title, testCase.tile.title) << testCase.name;
        EXPECT_EQ(tile.firstLine, testCase.tile.firstLine) << testCase.name;
        EXPECT_EQ(tile.date, testCase.tile.date) << testCase.name;
        EXPECT_EQ(tile.icon, testCase.tile.icon) << testCase.name;
        EXPECT_EQ(tile.tone, testCase.tile.tone) << testCase.name;
        EXPECT_EQ(tile.amount, testCase.tile.amount) << testCase.name;
    }
}

TEST(TxHistoryText, VoteOptionsHaveWordsAndAnUnknownOneShowsAsItCame)
{
    EXPECT_EQ(txTile(vote("VOTE_OPTION_YES"), wallet, now).title, "Vote: Yes");
    EXPECT_EQ(txTile(vote("VOTE_OPTION_ABSTAIN"), wallet, now).title, "Vote: Abstain");
    EXPECT_EQ(txTile(vote("VOTE_OPTION_NO"), wallet, now).title, "Vote: No");
    // An option outside the known four keeps its raw text after the Vote: prefix.
    EXPECT_EQ(txTile(vote("VOTE_OPTION_MAYBE"), wallet, now).title, "Vote: VOTE_OPTION_MAYBE");
}

TEST(TxHistoryText, OnlyTextsLongerThanTwentyCharactersAreShortened)
{
    // Exactly twenty characters stays whole. Twenty-one is cut to the first ten, three dots and
    // the last six, and an empty string stays empty.
    EXPECT_EQ(shortenMiddle(QStringLiteral("abcdefghijklmnopqrst")), "abcdefghijklmnopqrst");
    EXPECT_EQ(shortenMiddle(QStringLiteral("abcdefghijklmnopqrstu")), "abcdefghij...pqrstu");
    EXPECT_EQ(shortenMiddle(QStringLiteral("tesku1xgu42v2e4gzegftgdhx27yzdljxmf23m6mcc00x")), "tesku1xgu4...mcc00x");
    EXPECT_EQ(shortenMiddle(QString()), "");
}

TEST(TxHistoryText, DatesCountWholeUnitsAndAWeekShowsTheDay)
{
    // Offsets are seconds before `now`. A negative one lies in the future and still reads Just
    // now, 90 seconds rounds down to 1m, six days still counts as days, and eight days shows the
    // day as day.month.year.
    const std::pair<qint64, const char*> cases[] = {
        { -30, "Just now" },
        { 59, "Just now" },
        { 90, "1m ago" },
        { 59 * 60, "59m ago" },
        { 23 * 3600, "23h ago" },
        { 6 * 86400, "6d ago" },
        { 8 * 86400, "12.03.2024" },
    };
    for (const auto& [secondsAgo, text] : cases) {
        EXPECT_EQ(relativeDate(now.addSecs(-secondsAgo), now), text) << secondsAgo;
    }
    // A date two weeks earlier, in local time, also shows as the day, with day and month padded to
    // two digits.
    EXPECT_EQ(relativeDate(QDateTime(QDate(2024, 3, 5), QTime(9, 0)), now), "05.03.2024");
}

TEST(TxHistoryText, TheTimeOfASheetIsLocalToTheMillisecond)
{
    // The sheet time keeps milliseconds. The expectation writes the 42 as literal digits in its
    // format, which Qt copies through unchanged, after converting to local time as detailTime
    // must.
    const QDateTime utc(QDate(2024, 3, 5), QTime(14, 7, 9, 42), Qt::UTC);
    EXPECT_EQ(detailTime(utc), utc.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.042")));
    // A time that is already local is shown as it is.
    EXPECT_EQ(detailTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 42))), "2024-03-05 14:07:09.042");
}

// The row labels in sheet order, so the whole sequence can be compared at once.
std::vector<QString> labels(const TxDetail& detail)
{
    std::vector<QString> result;
    for (const TxDetailRow& row : detail.rows) {
        result.push_back(row.label);
    }
    return result;
}

// A missing label yields a marker text that no expected value equals, so the failing expectation
// shows it.
QString value(const TxDetail& detail, const QString& label)
{
    for (const TxDetailRow& row : detail.rows) {
        if (row.label == label) {
            return row.value;
        }
    }
    return QStringLiteral("(no row)");
}

TEST(TxHistoryText, EachKindOfSheetHasItsRowsInOrder)
{
    using Labels = std::vector<QString>;
    // Every sheet except a transfer's ends with Height, Time and Hash, in that order; `rows` is
    // taken by value and extended.
    const auto place = [](Labels rows) {
        rows.insert(rows.end(), { "Height", "Time", "Hash" });
        return rows;
    };
    // A sheet title need not match the tile title: a vote's sheet is just Vote and an unjail's is
    // Unjail Validator. Transfers put Status before Type and add Memo before Hash only when the
    // memo is not empty.
    const struct {
        const char* name;
        TxHistoryItem item;
        QString title;
        Labels labels;
    } cases[] = {
        { "contract", contractCall(R"({"deposit":{}})"), "Deposit",
            place({ "Type", "Status", "Amount", "From", "Contract" }) },
        { "vote", vote("VOTE_OPTION_YES"), "Vote", place({ "Type", "Status", "Proposal", "Option" }) },
        { "unjail", record(TxSearchKind::unjails, R"({"@type":"/x.MsgUnjail","validator_address":"v"})"),
            "Unjail Validator", place({ "Type", "Status", "Validator" }) },
        { "grant", record(TxSearchKind::grants, R"({"@type":"/x.MsgGrant","granter":"a","grantee":"b"})"),
            "Grant Permissions", place({ "Type", "Status", "Granter", "Grantee" }) },
        { "collateral", collateral("MsgWithdrawCollateral"), "Collateral Withdraw",
            place({ "Type", "Status", "Amount", "Address" }) },
        { "reward", reward(epochClaim), "Vesting Reward", place({ "Type", "Status", "Epoch", "Amount" }) },
        { "reward without epoch", reward({}), "Vesting Reward", place({ "Type", "Status", "Amount" }) },
        { "send without memo", record(TxSearchKind::transfers, bankSend(wallet, other)), "Transaction Details",
            { "Status", "Type", "Amount", "From", "To", "Height", "Time", "Hash" } },
        { "send with memo", record(TxSearchKind::transfers, bankSend(other, wallet), "rent"), "Transaction Details",
            { "Status", "Type", "Amount", "From", "To", "Height", "Time", "Memo", "Hash" } },
    };
    // In every kind the hash is the last row and the only one that can be copied.
    for (const auto& testCase : cases) {
        const TxDetail detail = txDetail(testCase.item, wallet);
        EXPECT_EQ(detail.title, testCase.title) << testCase.name;
        EXPECT_EQ(labels(detail), testCase.labels) << testCase.name;
        EXPECT_TRUE(detail.rows.back().copyable) << testCase.name << ": the hash copies";
        EXPECT_EQ(
            std::count_if(detail.rows.begin(), detail.rows.end(), [](const auto& row) { return row.copyable; }), 1)
            << testCase.name;
    }
}

TEST(TxHistoryText, SheetValuesSayWhatHappened)
{
    // Received from `other` with a memo. Unlike the tile, the sheet shows the amount without a
    // sign and the sender's address whole.
    const TxDetail received = txDetail(record(TxSearchKind::transfers, bankSend(other, wallet), "rent"), wallet);
    EXPECT_EQ(value(received, "Status"), "Success");
    EXPECT_EQ(value(received, "Type"), "Received");
    EXPECT_EQ(value(received, "Amount"), "1.50 TSK");
    EXPECT_EQ(value(received, "From"), other) << "addresses whole in the sheet";
    EXPECT_EQ(value(received, "Height"), "42");
    EXPECT_EQ(value(received, "Memo"), "rent");
    EXPECT_EQ(value(received, "Hash"), "A1B2");

    EXPECT_EQ(value(txDetail(record(TxSearchKind::transfers, bankSend(wallet, other)), wallet), "Type"), "Sent");
    EXPECT_EQ(value(txDetail(vote("VOTE_OPTION_NO"), wallet), "Option"), "No");
    EXPECT_EQ(value(txDetail(reward(epochClaim), wallet), "Epoch"), "7");
    EXPECT_EQ(value(txDetail(contractCall(R"({"withdraw":{"amount":"42"}})"), wallet), "Type"), "Withdraw");

    // A response with a nonzero code (here 5) and no messages reads as Failed.
    const TxHistoryItem failing
        = test::readRecord(TxSearchKind::transfers, R"({"body":{"messages":[]}})", R"({"code":5})", wallet);
    EXPECT_EQ(value(txDetail(failing, wallet), "Status"), "Failed");
}

TEST(TxHistoryModel, TheRelativeDatesMoveOnWithTheClock)
{
    QDateTime clock = now;
    // The model takes the wallet, a clock function that reads `clock` by reference, and a 20 ms
    // refresh period, so moving `clock` is enough for the next tick to change the dates.
    TxHistoryModel history(
        wallet, [&clock] { return clock; }, std::chrono::milliseconds(20));
    history.setItems({ record(TxSearchKind::transfers, bankSend(wallet, other)),
        record(TxSearchKind::unjails, R"({"@type":"/tesku.miner.MsgUnjail","validator_address":"v"})") });
    EXPECT_EQ(history.data(history.index(0), TxHistoryModel::DateRole), QStringLiteral("2m ago"));

    // Five minutes on, the 2m row must read 7m without setItems being called again; the spy waits
    // for the model's own dataChanged.
    clock = clock.addSecs(5 * 60);
    QSignalSpy changed(&history, &QAbstractItemModel::dataChanged);
    ASSERT_TRUE(changed.wait(5000)) << "nobody refreshed, yet the dates move on";
    EXPECT_EQ(history.data(history.index(0), TxHistoryModel::DateRole), QStringLiteral("7m ago"));
    // Row 1 is the unjail record, whose date sits in the first line, so that line moves on too.
    EXPECT_EQ(history.data(history.index(1), TxHistoryModel::FirstLineRole), QStringLiteral("7m ago"));
}

} // namespace
} // namespace tesku
