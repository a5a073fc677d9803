/*
 * Checks the text forms of Amount, whose base units the cases show as billionths of a TSK
 * (1000000000 base units print as "1"). formatTsk shortens amounts for display, formatTskExact
 * keeps every digit so its text reads back to the same amount, formatNtesku and addCommas group
 * digits in threes, and parseTsk turns display text back into base units. The cases include
 * amounts far beyond 64 bits and negative amounts.
 */
#include "core/amount.h"
#include "core/error.h"

#include <gtest/gtest.h>

namespace tesku {
namespace {

// One case: an amount in base units and the text expected for it, or the reverse for parsing.
struct FormatCase {
    const char* baseUnits;
    const char* expected;
};

TEST(FormatTsk, ShowsTwoSignificantDecimalsTruncated)
{
    // Below 1 TSK, digits are kept up to the second significant one; from 1 TSK up, up to two
    // decimals. Extra digits are cut, not rounded, so 999999999 gives 0.99, and 1005000000 shows
    // as 1 since its two decimals are zeros, yet 1500000000 keeps "1.50".
    const FormatCase cases[] = {
        { "0", "0" },
        { "1", "0.000000001" },
        { "123", "0.00000012" },
        { "100000", "0.0001" },
        { "100000000", "0.1" },
        { "123456789", "0.12" },
        { "500000000", "0.5" },
        { "999999999", "0.99" },
        { "1000000000", "1" },
        { "1005000000", "1" },
        { "1050000000", "1.05" },
        { "1500000000", "1.50" },
        { "1234567890000000", "1,234,567.89" },
        { "12345678901234567890", "12,345,678,901.23" },
        { "123456789012345678901234567890", "123,456,789,012,345,678,901.23" },
    };
    for (const auto& [baseUnits, expected] : cases) {
        EXPECT_EQ(formatTsk(Amount(baseUnits)), expected) << baseUnits;
    }
}

TEST(FormatTsk, KeepsTheSignOfANegativeAmount)
{
    // The minus sign is kept in front, and the digits are cut as for a positive amount.
    EXPECT_EQ(formatTsk(Amount("-1500000000")), "-1.50");
    EXPECT_EQ(formatTsk(Amount("-123")), "-0.00000012");
}

TEST(FormatTskExact, ShowsEverySignificantDecimalAndReadsBackAsTheSameAmount)
{
    // All nine decimals are shown with trailing zeros trimmed, yet at least two decimals stay when
    // the fraction is not zero, as in 1.50 and 1,234,567.89.
    const FormatCase cases[] = {
        { "0", "0" },
        { "1", "0.000000001" },
        { "123456789", "0.123456789" },
        { "1000000000", "1" },
        { "1005000000", "1.005" },
        { "1500000000", "1.50" },
        { "1234567891", "1.234567891" },
        { "1234567890000000", "1,234,567.89" },
        { "-1000000001", "-1.000000001" },
    };
    for (const auto& [baseUnits, expected] : cases) {
        EXPECT_EQ(formatTskExact(Amount(baseUnits)), expected) << baseUnits;
        // Reading the exact text back, commas included, must give the original amount.
        EXPECT_EQ(parseTsk(formatTskExact(Amount(baseUnits))), Amount(baseUnits)) << baseUnits;
    }
}

TEST(FormatNtesku, GroupsBaseUnits)
{
    // Base units are grouped in threes from the right.
    const FormatCase cases[] = { { "0", "0" }, { "999", "999" }, { "1000", "1,000" }, { "1234567", "1,234,567" } };
    for (const auto& [baseUnits, expected] : cases) {
        EXPECT_EQ(formatNtesku(Amount(baseUnits)), expected) << baseUnits;
    }
}

TEST(AddCommas, GroupsFromTheRightAndKeepsTheSign)
{
    // Empty text stays empty, and the sign is not counted as a digit, so "-123" gets no comma.
    EXPECT_EQ(addCommas(""), "");
    EXPECT_EQ(addCommas("-1234"), "-1,234");
    EXPECT_EQ(addCommas("123456"), "123,456");
    EXPECT_EQ(addCommas("1234567"), "1,234,567");
    EXPECT_EQ(addCommas("-123"), "-123");
}

TEST(ParseTsk, ReadsDisplayUnits)
{
    // Commas are ignored, a trailing dot is allowed, decimals past the ninth are cut (0.0000000019
    // gives 1), and "1.2.3" reads as 1.2.
    const FormatCase cases[] = {
        { "5", "5000000000" },
        { "1,234.5", "1234500000000" },
        { "1.", "1000000000" },
        { "0.0000000019", "1" },
        { "1.2.3", "1200000000" },
        { "0", "0" },
        { "0.000000001", "1" },
        { "123456789012345678901234567890", "123456789012345678901234567890000000000" },
    };
    for (const auto& [text, baseUnits] : cases) {
        EXPECT_EQ(parseTsk(text), Amount(baseUnits)) << text;
    }
}

TEST(ParseTsk, ASignAppliesToTheWholeAmount)
{
    // The sign applies to the whole amount, so -0.5 gives -500000000 rather than a positive
    // fraction; a leading plus is allowed.
    EXPECT_EQ(parseTsk("-5"), Amount("-5000000000"));
    EXPECT_EQ(parseTsk("-0.5"), Amount("-500000000"));
    EXPECT_EQ(parseTsk("-1.5"), Amount("-1500000000"));
    EXPECT_EQ(parseTsk("+2"), Amount("2000000000"));
}

TEST(ParseTsk, RefusesTextThatIsNotANumber)
{
    // Refused with FormatError: a leading dot, empty text, letters, exponents, surrounding spaces,
    // a lone or doubled sign, a sign after the dot, hex, and a fullwidth digit.
    for (const char* text : { ".5", "", "abc", "1.x", "1e9", " 5", "5 ", "-", "--5", "1.-5", "0x10", "１" }) {
        EXPECT_THROW(static_cast<void>(parseTsk(text)), FormatError) << '"' << text << '"';
    }
}

TEST(ParseTsk, RoundTripThroughFormatTskLosesDigitsAfterTheSecondDecimal)
{
    // formatTsk cuts 1.23456789 TSK to 1.23, so reading it back gives 1230000000; an amount with
    // only two decimals survives the round trip.
    EXPECT_EQ(parseTsk(formatTsk(Amount("1234567890"))), Amount("1230000000"));
    EXPECT_EQ(parseTsk(formatTsk(Amount("1234567890000000"))), Amount("1234567890000000"));
}

} // namespace
} // namespace tesku
