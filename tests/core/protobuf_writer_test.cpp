/*
 * Checks the protobuf writer's varint encoding, field keys and length prefixes, with expected
 * bytes given in hex.
 */
#include "core/encoding.h"
#include "core/tx/protobuf_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace tesku {
namespace {

std::string hexOf(const ProtobufWriter& writer)
{
    return toHex(writer.toBytes());
}

TEST(ProtobufWriter, WritesVarintsBase128)
{
    // 300 is 0b1_0010_1100: its low seven bits 0x2C plus the continuation bit give ac, then 300 >>
    // 7 = 2 gives 02. The largest signed 64-bit value needs nine bytes.
    const std::pair<std::uint64_t, const char*> cases[] = {
        { 0, "0800" },
        { 1, "0801" },
        { 127, "087f" },
        { 128, "088001" },
        { 300, "08ac02" },
        { 10'000'000'000'000ULL, "0880c0caf384a302" },
        { 0x7FFF'FFFF'FFFF'FFFFULL, "08ffffffffffffffff7f" },
    };
    for (const auto& [value, expected] : cases) {
        ProtobufWriter writer;
        writer.writeVarint(1, value);
        EXPECT_EQ(hexOf(writer), expected) << value;
    }
}

TEST(ProtobufWriter, WritesEveryFieldInCallOrderEvenWhenEmpty)
{
    ProtobufWriter writer;
    writer.writeString(2, "");
    writer.writeVarint(1, 0);
    writer.writeBytes(3, {});
    // A key is field << 3 | wire type: 16 << 3 = 128, which as a varint is 80 01.
    writer.writeVarint(16, 1); // a field number past 15 takes a two-byte key
    EXPECT_EQ(hexOf(writer),
        "1200"
        "0800"
        "1a00"
        "800101");
}

TEST(ProtobufWriter, WritesLengthDelimitedFields)
{
    ProtobufWriter writer;
    writer.writeString(1, "/cosmos.bank.v1beta1.MsgSend");
    EXPECT_EQ(hexOf(writer),
        "0a1c"
            + toHex(std::vector<std::uint8_t>(
                std::begin("/cosmos.bank.v1beta1.MsgSend"), std::end("/cosmos.bank.v1beta1.MsgSend") - 1)));

    ProtobufWriter longField;
    // A length of 128 needs the two-byte varint 80 01 after key 12.
    longField.writeBytes(2, std::vector<std::uint8_t>(128, 0xAA));
    const std::vector<std::uint8_t>& bytes = longField.toBytes();
    ASSERT_EQ(bytes.size(), 3U + 128U);
    EXPECT_EQ(toHex(std::span(bytes).first(3)), "128001");

    ProtobufWriter nested;
    nested.writeMessage(3, longField.toBytes());
    // The nested message is 131 bytes, written as 0x83 with the continuation bit, then 01, under
    // key 1a for field 3.
    EXPECT_EQ(toHex(std::span(nested.toBytes()).first(3)), "1a8301");
}

} // namespace
} // namespace tesku
