/*
 * Encodes and decodes bech32 text. Bytes are regrouped into 5-bit words, the prefix is expanded
 * into checksum input, and polymod computes the six-word checksum over prefix and data. encode
 * appends six zero words to derive the checksum. decode checks that the polymod over the whole
 * text equals 1, then strips the checksum and regroups the words back to bytes.
 */
#include "chain/bech32.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace tesku::devnode {

namespace {

// Word value i is written as charset[i] and read back by its position in the string.
constexpr std::string_view charset = "qpzry9x8gf2tvdw0s3jn54khce6mua7l";
constexpr std::size_t checksumLength = 6;
constexpr std::size_t maxLength = 1023; // the chain accepts addresses longer than BIP-173's 90

// Feeds each 5-bit value into the checksum; the five bits shifted out at the top select which
// generator constants are XORed in.
std::uint32_t polymod(const std::vector<std::uint8_t>& values)
{
    constexpr std::array<std::uint32_t, 5> generator { 0x3b6a57b2, 0x26508e6d, 0x1ea119fa, 0x3d4233dd, 0x2a1462b3 };
    std::uint32_t checksum = 1;
    for (const std::uint8_t value : values) {
        const std::uint32_t top = checksum >> 25;
        checksum = ((checksum & 0x1ffffff) << 5) ^ value;
        for (std::size_t i = 0; i < generator.size(); ++i) {
            if (((top >> i) & 1) != 0) {
                checksum ^= generator[i];
            }
        }
    }
    return checksum;
}

std::vector<std::uint8_t> expandPrefix(std::string_view prefix)
{
    // Feeds the prefix into the checksum as the high three bits of each character, a zero, then
    // the low five bits of each character.
    std::vector<std::uint8_t> out;
    for (const char c : prefix) {
        out.push_back(static_cast<std::uint8_t>(static_cast<unsigned char>(c) >> 5));
    }
    out.push_back(0);
    for (const char c : prefix) {
        out.push_back(static_cast<std::uint8_t>(static_cast<unsigned char>(c) & 31));
    }
    return out;
}

// Regroups bits; returns nothing when leftover bits on decoding are not zero padding.
std::optional<std::vector<std::uint8_t>> regroup(
    std::span<const std::uint8_t> data, unsigned from, unsigned to, bool pad)
{
    std::uint32_t accumulator = 0;
    unsigned bits = 0;
    // When regrouping 8 bits into 5, 20 bytes (160 bits) give exactly 32 words. 32 bytes (256
    // bits) give 51 words with one bit left over, which is padded into a 52nd word.
    const std::uint32_t mask = (1U << to) - 1;
    std::vector<std::uint8_t> out;
    for (const std::uint8_t value : data) {
        accumulator = (accumulator << from) | value;
        bits += from;
        while (bits >= to) {
            bits -= to;
            out.push_back(static_cast<std::uint8_t>((accumulator >> bits) & mask));
        }
    }
    if (pad) {
        if (bits > 0) {
            out.push_back(static_cast<std::uint8_t>((accumulator << (to - bits)) & mask));
        }
    } else if (bits >= from || ((accumulator << (to - bits)) & mask) != 0) {
        return std::nullopt;
    }
    return out;
}

} // namespace

std::string Bech32::encode(std::string_view prefix, std::span<const std::uint8_t> bytes)
{
    // Padded regrouping never returns nothing, so the dereference holds.
    auto words = *regroup(bytes, 8, 5, true);
    auto values = expandPrefix(prefix);
    values.insert(values.end(), words.begin(), words.end());
    values.insert(values.end(), checksumLength, 0);
    // The six zero words take the checksum's place, and XORing with 1 makes the complete text's
    // polymod come out as 1, which is what decode checks for.
    const std::uint32_t checksum = polymod(values) ^ 1;
    std::string out(prefix);
    out += '1';
    for (const std::uint8_t word : words) {
        out += charset[word];
    }
    for (std::size_t i = 0; i < checksumLength; ++i) {
        // Writes the 30-bit checksum as six 5-bit words, highest first.
        out += charset[(checksum >> (5 * (checksumLength - 1 - i))) & 31];
    }
    return out;
}

std::optional<Bech32::Decoded> Bech32::decode(std::string_view text)
{
    if (text.size() > maxLength) {
        return std::nullopt;
    }
    const bool hasLower = std::any_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    const bool hasUpper = std::any_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    // Mixed case is invalid; an all-upper-case text is accepted and lowered.
    if (hasLower && hasUpper) {
        return std::nullopt;
    }
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
        [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    // The last '1' is the separator because the prefix may itself contain '1', and at least six
    // characters must follow it for the checksum.
    const auto separator = lower.rfind('1');
    if (separator == std::string::npos || separator == 0 || separator + 1 + checksumLength > lower.size()) {
        return std::nullopt;
    }
    const std::string prefix = lower.substr(0, separator);
    // Prefix characters must be printable ASCII, excluding the space.
    if (std::any_of(prefix.begin(), prefix.end(), [](char c) { return c < 33 || c > 126; })) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> words;
    for (std::size_t i = separator + 1; i < lower.size(); ++i) {
        const auto position = charset.find(lower[i]);
        if (position == std::string_view::npos) {
            return std::nullopt;
        }
        words.push_back(static_cast<std::uint8_t>(position));
    }
    auto values = expandPrefix(prefix);
    values.insert(values.end(), words.begin(), words.end());
    if (polymod(values) != 1) {
        return std::nullopt;
    }
    // Drops the checksum words before regrouping to bytes.
    words.resize(words.size() - checksumLength);
    auto bytes = regroup(words, 5, 8, false);
    if (!bytes) {
        return std::nullopt;
    }
    return Decoded { prefix, std::move(*bytes) };
}

} // namespace tesku::devnode
