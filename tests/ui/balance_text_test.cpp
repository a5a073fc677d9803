/*
 * Checks the two helpers that turn an AsyncValue<BalanceModel> into the balance to show and its
 * "as of" caption. Each row of one table feeds both helpers: loading, a current value, a failure
 * with nothing read yet, and failures that carry an earlier read.
 */
#include "ui/home/balance_text.h"

#include <gtest/gtest.h>

namespace tesku {
namespace {

TEST(BalanceText, ShowsTheCurrentBalanceElseTheLastReadMarkedWithItsLocalTimeElseNothing)
{
    const BalanceModel current(Amount(5), Amount(1));
    const BalanceModel earlier(Amount(3), Amount(0));
    // The 59 seconds make sure the caption cuts the time to "09:05" rather than rounding it up to
    // 09:06.
    const QDateTime morning(QDate(2025, 3, 1), QTime(9, 5, 59));
    // One row reuses this instant through toUTC(), so its expected 21:47 shows that the caption
    // converts the time back to local time.
    const QDateTime evening(QDate(2025, 3, 1), QTime(21, 47));
    const struct {
        const char* name;
        AsyncValue<BalanceModel> balance;
        std::optional<BalanceModel> shown;
        const char* asOf;
    } cases[] = {
        { "loading", AsyncValue<BalanceModel>::loading(), std::nullopt, "" },
        { "current", AsyncValue<BalanceModel>::data(current), current, "" },
        { "failed, never read", AsyncValue<BalanceModel>::error("down"), std::nullopt, "" },
        { "failed after a morning read",
            AsyncValue<BalanceModel>::error("down", LastRead<BalanceModel> { earlier, morning }), earlier,
            "as of 09:05" },
        { "failed after an evening read, 24-hour",
            AsyncValue<BalanceModel>::error("down", LastRead<BalanceModel> { earlier, evening }), earlier,
            "as of 21:47" },
        { "read at a UTC time, told in local time",
            AsyncValue<BalanceModel>::error("down", LastRead<BalanceModel> { earlier, evening.toUTC() }), earlier,
            "as of 21:47" },
    };
    // Both checks stream the row's name, so a failure names its case. An empty asOf means no
    // caption is expected, which holds whenever the value is current or no read is kept.
    for (const auto& row : cases) {
        EXPECT_EQ(shownBalance(row.balance), row.shown) << row.name;
        EXPECT_EQ(asOfText(row.balance), QString::fromLatin1(row.asOf)) << row.name;
    }
}

} // namespace
} // namespace tesku
