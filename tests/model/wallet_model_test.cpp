/*
 * Checks WalletModel's stored JSON record. The record must be compact with id, name, address and
 * createdAt in that order, and reading it back must equal the original. Renaming must leave the
 * other members byte for byte, and a wallet built without a time is dated now. Every missing or
 * mistyped member, a non-object and an unreadable date must throw FormatError.
 */
#include "model/wallet_model.h"

#include "core/error.h"

#include <gtest/gtest.h>

namespace tesku {
namespace {

// createdAt has six fraction digits, so the round trip also checks microsecond precision through
// LocalDateTime.
const char* const storedRecord = R"({"id":"1740837909123","name":"My Wallet",)"
                                 R"("address":"tesku1w508d6qejxtdg4y5r3zarvary0c5xw7k0upflu",)"
                                 R"("createdAt":"2025-03-01T14:05:09.123456"})";

TEST(WalletModel, StoredFormIsCompactJsonWithTheFourMembersInOrder)
{
    const WalletModel wallet(QStringLiteral("1740837909123"), QStringLiteral("My Wallet"),
        QStringLiteral("tesku1w508d6qejxtdg4y5r3zarvary0c5xw7k0upflu"),
        LocalDateTime::parse("2025-03-01T14:05:09.123456"));
    EXPECT_EQ(wallet.toJson().dump(), storedRecord);
    EXPECT_EQ(WalletModel::fromJson(nlohmann::ordered_json::parse(storedRecord)), wallet);
}

TEST(WalletModel, CopyWithRenamesAndKeepsTheRestByteForByte)
{
    const WalletModel wallet = WalletModel::fromJson(nlohmann::ordered_json::parse(storedRecord));
    // A non-ASCII name checks that copyWith and dump keep UTF-8 text as it is.
    const WalletModel renamed = wallet.copyWith(QStringLiteral("Savings ✓"));
    EXPECT_EQ(renamed.name(), QStringLiteral("Savings ✓"));
    auto expected = nlohmann::ordered_json::parse(storedRecord);
    expected["name"] = "Savings ✓";
    // expected is the stored text with only name replaced, and ordered_json keeps the key in
    // place, so equal dumps mean nothing else moved.
    EXPECT_EQ(renamed.toJson().dump(), expected.dump());
}

TEST(WalletModel, WithoutCreationTimeIsDatedNow)
{
    const QDateTime before = QDateTime::currentDateTime();
    const WalletModel wallet(QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("tesku1a"));
    // The wallet is built between two clock readings, so its createdAt must fall between them.
    EXPECT_LE(before, wallet.createdAt().toQDateTime());
    EXPECT_LE(wallet.createdAt().toQDateTime(), QDateTime::currentDateTime());
}

TEST(WalletModel, RejectsARecordThatIsMissingOrMistypingAMember)
{
    const auto valid = nlohmann::ordered_json::parse(storedRecord);
    // Two non-objects, then one record without each of the four members and one with it set to the
    // number 42, then an unreadable date: eleven records in all.
    std::vector<nlohmann::ordered_json> damaged { nlohmann::ordered_json::array(), nlohmann::ordered_json("text") };
    for (const char* member : { "id", "name", "address", "createdAt" }) {
        auto missing = valid;
        missing.erase(member);
        damaged.push_back(missing);
        auto mistyped = valid;
        mistyped[member] = 42;
        damaged.push_back(mistyped);
    }
    auto badDate = valid;
    badDate["createdAt"] = "yesterday";
    damaged.push_back(badDate);
    for (const auto& record : damaged) {
        EXPECT_THROW(static_cast<void>(WalletModel::fromJson(record)), FormatError) << record.dump();
    }
}

} // namespace
} // namespace tesku
