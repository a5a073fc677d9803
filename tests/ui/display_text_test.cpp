/*
 * Pins down the text DisplayText gives for addresses and ntesku amounts, with parameter tables
 * that make each case its own test.
 */
#include "ui/widgets/display_text.h"

#include <gtest/gtest.h>

namespace tesku {
namespace {

struct AddressCase {
    const char* text;
    bool shorten;
    const char* shown;
};

class AddressText : public ::testing::TestWithParam<AddressCase> { };

TEST_P(AddressText, FollowsTheShorteningRule)
{
    const AddressCase& c = GetParam();
    EXPECT_EQ(DisplayText().address(QString::fromLatin1(c.text), c.shorten), QString::fromLatin1(c.shown));
}

// Shortening starts at twenty characters: nineteen pass unchanged, while twenty keep their first
// twelve and last six around three dots. An empty address stays empty.
INSTANTIATE_TEST_SUITE_P(DisplayText, AddressText,
    ::testing::Values(AddressCase { "abcdefghijklmnopqrs", true, "abcdefghijklmnopqrs" },
        AddressCase { "abcdefghijklmnopqrst", true, "abcdefghijkl...opqrst" },
        AddressCase { "tesku13dzj0wfdf74qzr6stg0h6cs4mz3ejqwfcf3vhp", true, "tesku13dzj0w...cf3vhp" },
        AddressCase { "teskuvaloper13dzj0wfdf74qzr6stg0h6cs4mz3ejqwfcfx2k7xa", false,
            "teskuvaloper13dzj0wfdf74qzr6stg0h6cs4mz3ejqwfcfx2k7xa" },
        AddressCase { "", true, "" }));

// Twelve leading characters, three dots and six trailing ones make 21, whatever the address
// length.
TEST(DisplayText, AShortenedAccountAddressHasTwentyOneCharacters)
{
    EXPECT_EQ(DisplayText().address(QStringLiteral("tesku13dzj0wfdf74qzr6stg0h6cs4mz3ejqwfcf3vhp"), true).size(), 21);
}

struct AmountCase {
    const char* ntesku;
    bool displayUnit;
    const char* shown;
};

class AmountText : public ::testing::TestWithParam<AmountCase> { };

TEST_P(AmountText, ShowsTheUnitAfterTheFormattedAmount)
{
    const AmountCase& c = GetParam();
    EXPECT_EQ(DisplayText().amount(QString::fromLatin1(c.ntesku), c.displayUnit), QString::fromLatin1(c.shown));
}

// With the unit, 1500000000 ntesku shows as 1.50 TSK, so 10^9 ntesku make one TSK. Without it the
// ntesku are grouped by thousands, even past 64-bit range. Text that is no number gives an empty
// string.
INSTANTIATE_TEST_SUITE_P(DisplayText, AmountText,
    ::testing::Values(AmountCase { "1500000000", true, "1.50 TSK" }, AmountCase { "123", true, "0.00000012 TSK" },
        AmountCase { "1234567", false, "1,234,567 ntesku" }, AmountCase { "0", false, "0 ntesku" },
        AmountCase { "123456789012345678901234567890", false, "123,456,789,012,345,678,901,234,567,890 ntesku" },
        AmountCase { "12a", true, "" }, AmountCase { "", false, "" }));

// The short form cuts 1234567891 to two decimals, while exactAmount keeps all nine; both return an
// empty string for non-digits.
TEST(DisplayText, AnExactAmountKeepsEveryDecimalTheShortOneDrops)
{
    const DisplayText text;
    EXPECT_EQ(text.amount(QStringLiteral("1234567891"), true), QStringLiteral("1.23 TSK"));
    EXPECT_EQ(text.exactAmount(QStringLiteral("1234567891")), QStringLiteral("1.234567891 TSK"));
    EXPECT_EQ(text.exactAmount(QStringLiteral("12a")), QString());
}

} // namespace
} // namespace tesku
