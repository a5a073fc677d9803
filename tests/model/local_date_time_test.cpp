/*
 * Checks LocalDateTime's text form and its conversions to and from QDateTime. A parameterized
 * table feeds text through parse and expects toIsoString to give the written form back. That table
 * shows the fraction is kept to the microsecond and written with at least three digits. Separate
 * tests cover rejected text, a trailing Z zone designator, a round trip through QDateTime, and now
 * measured against the system clock.
 */
#include "model/local_date_time.h"

#include <gtest/gtest.h>

namespace tesku {
namespace {

// text is what parse reads; written is what toIsoString must give back.
struct IsoCase {
    const char* text;
    const char* written;
};

class LocalDateTimeIso : public ::testing::TestWithParam<IsoCase> { };

TEST_P(LocalDateTimeIso, ReadsAndWritesLocalTimeToTheMicrosecond)
{
    const auto parsed = LocalDateTime::parse(GetParam().text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->toIsoString(), GetParam().written);
}

// Trailing zeros are trimmed no further than three digits: .120000 is written as .120, a missing
// fraction as .000, and .5 as .500.
INSTANTIATE_TEST_SUITE_P(Texts, LocalDateTimeIso,
    ::testing::Values(IsoCase { "2025-03-01T14:05:09.123", "2025-03-01T14:05:09.123" },
        IsoCase { "2025-03-01T14:05:09.123456", "2025-03-01T14:05:09.123456" },
        IsoCase { "2025-03-01T14:05:09.120000", "2025-03-01T14:05:09.120" },
        IsoCase { "2025-03-01T14:05:09", "2025-03-01T14:05:09.000" },
        IsoCase { "2025-03-01T14:05:09.5", "2025-03-01T14:05:09.500" },
        // Digits past the microsecond are dropped, never rounded into the next second.
        IsoCase { "2025-12-31T23:59:59.9999999", "2025-12-31T23:59:59.999999" },
        IsoCase { "0999-01-02T03:04:05.006007", "0999-01-02T03:04:05.006007" }));

TEST(LocalDateTime, RejectsTextThatIsNoDateTime)
{
    // Covers empty text, plain words, month 13, a dot with no digits after it, and hour 25.
    for (const char* text :
        { "", "abc", "2025-13-01T00:00:00", "2025-03-01T14:05:09.", "2025-03-01T25:00:00", "tomorrow" }) {
        EXPECT_FALSE(LocalDateTime::parse(text).has_value()) << text;
    }
}

TEST(LocalDateTime, ConvertsAZoneDesignatorToLocalTime)
{
    const QDateTime utc(QDate(2025, 3, 1), QTime(14, 5, 9), Qt::UTC);
    const auto parsed = LocalDateTime::parse("2025-03-01T14:05:09.250001Z");
    ASSERT_TRUE(parsed.has_value());
    // Only whole milliseconds survive toQDateTime, so .250001 adds 250 ms to the UTC instant while
    // toIsoString keeps the extra microsecond. Comparing epoch milliseconds keeps the check
    // independent of the machine's time zone.
    EXPECT_EQ(parsed->toQDateTime().toMSecsSinceEpoch(), utc.toMSecsSinceEpoch() + 250);
    EXPECT_TRUE(parsed->toIsoString().ends_with(".250001"));
}

TEST(LocalDateTime, GoesThroughQDateTimeUnchangedToTheMillisecond)
{
    // A leap day at the last seconds before midnight, with milliseconds, in local time.
    const QDateTime local(QDate(2024, 2, 29), QTime(23, 59, 58, 987), Qt::LocalTime);
    const LocalDateTime converted = LocalDateTime::fromQDateTime(local);
    EXPECT_EQ(converted.toIsoString(), "2024-02-29T23:59:58.987");
    EXPECT_EQ(converted.toQDateTime(), local);
}

TEST(LocalDateTime, NowAgreesWithTheSystemClock)
{
    const QDateTime before = QDateTime::currentDateTime();
    const LocalDateTime now = LocalDateTime::now();
    const QDateTime after = QDateTime::currentDateTime();
    // now is taken between two readings of the system clock, so it must lie between them,
    // inclusive.
    EXPECT_LE(before, now.toQDateTime());
    EXPECT_LE(now.toQDateTime(), after);
}

} // namespace
} // namespace tesku
