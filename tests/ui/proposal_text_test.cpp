/*
 * Checks the text helpers for governance proposals: the status chip label and tone, the remaining
 * or ended time line, the readable type name, the voting period span, tally percent and fraction,
 * and parsing a proposal id from a route. Most checks are tables run in loops, and each failure
 * message names its input. Time is measured from a fixed local now instead of the clock, so the
 * countdown texts do not depend on when the test runs.
 */
#include "ui/miners/governance/proposal_text.h"

#include <gtest/gtest.h>

namespace tesku {
namespace {

using Tone = Palette::Tone;

// A fixed local moment that every countdown is measured from; proposalTimeText takes it as a
// parameter instead of reading the clock.
const QDateTime now(QDate(2025, 6, 4), QTime(12, 0), Qt::LocalTime);

// Builds a minimal proposal with only the id, status and voting end set, the fields the time text
// needs.
ProposalItem proposalWith(const char* status, std::optional<QDateTime> end)
{
    ProposalItem proposal;
    proposal.id = QStringLiteral("7");
    proposal.status = QString::fromLatin1(status);
    proposal.votingEndTime = std::move(end);
    return proposal;
}

TEST(ProposalText, EachStatusHasItsChip)
{
    // Known statuses get capitalised labels and their own tones. Any other status, even one not
    // seen before, falls to proposalOther; its label drops a PROPOSAL_STATUS_ prefix, lowercases
    // the rest and turns underscores into spaces, so SOMETHING_NEW becomes "something new".
    const struct {
        const char* status;
        StatusChip chip;
    } cases[] = {
        { "PROPOSAL_STATUS_VOTING_PERIOD", { QStringLiteral("Active"), Tone::proposalActive } },
        { "PROPOSAL_STATUS_PASSED", { QStringLiteral("Passed"), Tone::proposalPassed } },
        { "PROPOSAL_STATUS_REJECTED", { QStringLiteral("Rejected"), Tone::proposalRejected } },
        { "PROPOSAL_STATUS_FAILED", { QStringLiteral("failed"), Tone::proposalOther } },
        { "PROPOSAL_STATUS_DEPOSIT_PERIOD", { QStringLiteral("deposit period"), Tone::proposalOther } },
        { "SOMETHING_NEW", { QStringLiteral("something new"), Tone::proposalOther } },
    };
    for (const auto& test : cases) {
        // The status goes into the failure message so a mismatch names its row.
        EXPECT_EQ(statusChipOf(QString::fromLatin1(test.status)), test.chip) << test.status;
    }
}

TEST(ProposalText, TheCardSaysHowLongTheVotingLastsOrWhenItEnded)
{
    // in(n) is the end time n seconds after now; a negative n gives an end already past.
    const auto in = [](qint64 seconds) { return std::optional(now.addSecs(seconds)); };
    // In these rows 90 seconds shows 1m, so minutes round down. During voting an end already past
    // reads Ending soon, while an end exactly at now reads Ends in 0m. From one hour the text
    // gives hours and minutes, and from a day days and hours, so 25 hours gives 1d 1h. Without an
    // end time the text is empty. A finished proposal shows its end date as day.month.year, with
    // the year unpadded, as 812 shows.
    const struct {
        const char* status;
        std::optional<QDateTime> end;
        const char* text;
    } cases[] = {
        { "PROPOSAL_STATUS_VOTING_PERIOD", in(-1), "Ending soon" },
        { "PROPOSAL_STATUS_VOTING_PERIOD", in(0), "Ends in 0m" },
        { "PROPOSAL_STATUS_VOTING_PERIOD", in(90), "Ends in 1m" },
        { "PROPOSAL_STATUS_VOTING_PERIOD", in(59 * 60), "Ends in 59m" },
        { "PROPOSAL_STATUS_VOTING_PERIOD", in(3600), "Ends in 1h 0m" },
        { "PROPOSAL_STATUS_VOTING_PERIOD", in(23 * 3600 + 59 * 60), "Ends in 23h 59m" },
        { "PROPOSAL_STATUS_VOTING_PERIOD", in(25 * 3600), "Ends in 1d 1h" },
        { "PROPOSAL_STATUS_VOTING_PERIOD", std::nullopt, "" },
        { "PROPOSAL_STATUS_PASSED", QDateTime(QDate(2025, 3, 5), QTime(14, 7), Qt::LocalTime), "Ended 05.03.2025" },
        { "PROPOSAL_STATUS_FAILED", QDateTime(QDate(812, 11, 30), QTime(1, 0), Qt::LocalTime), "Ended 30.11.812" },
        { "PROPOSAL_STATUS_REJECTED", std::nullopt, "" },
    };
    for (const auto& test : cases) {
        EXPECT_EQ(proposalTimeText(proposalWith(test.status, test.end), now), QString::fromUtf8(test.text))
            << test.status << " " << test.text;
    }
}

TEST(ProposalText, TypesShowTheirLastPartInWords)
{
    // Only the part after the last dot is kept and split before each capital; a text without dots
    // is split whole, and an empty type stays empty.
    EXPECT_EQ(proposalTypeText(QStringLiteral("/cosmos.gov.v1.MsgExecLegacyContent")),
        QStringLiteral("Msg Exec Legacy Content"));
    EXPECT_EQ(proposalTypeText(QStringLiteral("/tesku.miner.MsgUpdateParams")), QStringLiteral("Msg Update Params"));
    EXPECT_EQ(proposalTypeText(QStringLiteral("NoDots")), QStringLiteral("No Dots"));
    EXPECT_EQ(proposalTypeText(QString()), QString());
}

TEST(ProposalText, TheVotingPeriodIsInLocalTimeToTheMinute)
{
    // The start has 59 seconds, which the text drops instead of rounding up to 14:08.
    const QDateTime start(QDate(2025, 3, 5), QTime(14, 7, 59), Qt::LocalTime);
    const QDateTime end(QDate(2025, 3, 12), QTime(4, 30), Qt::LocalTime);
    EXPECT_EQ(votingPeriodText(start, end), QStringLiteral("05.03.2025 14:07 — 12.03.2025 04:30"));
    // The same moments given in UTC print the same, so the helper converts to local time before
    // formatting.
    EXPECT_EQ(votingPeriodText(start.toUTC(), end.toUTC()), votingPeriodText(start, end));
}

TEST(ProposalText, TallyShareIsTruncatedOnTheExactCounts)
{
    // A count beyond 64 bits, so the rows also check that shares are computed on the exact Amount
    // values.
    const Amount beyond64Bits("100000000000000000000000");
    // tallyPercent truncates, so 2 of 3 gives 66 rather than 67, and a zero total gives 0 instead
    // of failing. tallyFraction is the double share: for the huge near-total row it rounds to
    // exactly 1.0 while the percent stays 99.
    const struct {
        Amount count;
        Amount total;
        int percent;
        double fraction;
    } cases[] = {
        { 0, 0, 0, 0.0 },
        { 1, 3, 33, 1.0 / 3 },
        { 0, 3, 0, 0.0 },
        { 3, 3, 100, 1.0 },
        { 2, 3, 66, 2.0 / 3 },
        // A truncation on doubles would read 99.99...% of a huge tally as 100.
        { beyond64Bits - 1, beyond64Bits, 99, 1.0 },
        { beyond64Bits, beyond64Bits * 4, 25, 0.25 },
    };
    for (const auto& test : cases) {
        EXPECT_EQ(tallyPercent(test.count, test.total), test.percent) << test.count << "/" << test.total;
        EXPECT_DOUBLE_EQ(tallyFraction(test.count, test.total), test.fraction) << test.count << "/" << test.total;
    }
}

TEST(ProposalText, ARouteIdIsAnUnsigned64BitDecimal)
{
    EXPECT_EQ(proposalIdOf(QStringLiteral("3")), 3U);
    // The largest unsigned 64-bit value parses; the next number up, among the rejected texts
    // below, overflows.
    EXPECT_EQ(proposalIdOf(QStringLiteral("18446744073709551615")), 18446744073709551615ULL);
    // Signs, whitespace on either side, a decimal point, hex and a full-width digit are all
    // rejected, so only plain ASCII decimal digits parse.
    for (const char* text : { "", "abc", "18446744073709551616", "-1", "+1", "1.0", "1 ", " 1", "0x10", "３" }) {
        EXPECT_EQ(proposalIdOf(QString::fromUtf8(text)), std::nullopt) << text;
    }
}

} // namespace
} // namespace tesku
