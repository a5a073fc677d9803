/*
 * Encodes and decodes BIP-173 bech32 text: a human-readable part, the separator '1', then 5-bit
 * data words written as letters of the alphabet, then a six-letter checksum. Both directions build
 * the same checksum input, the expanded human-readable part followed by the data words, and run
 * polymod over it. Encoding appends six zero words and writes the result xor checksumConstant.
 * Decoding lowers the case first, so the returned hrp is lower case.
 */
#include "core/crypto/bech32.h"

#include "core/error.h"

#include <algorithm>
#include <array>

namespace tesku::bech32 {

namespace {

// Index i of this string is the letter of data word i; it holds no '1', so the last '1' in a text
// is the separator.
constexpr std::string_view alphabet = "qpzry9x8gf2tvdw0s3jn54khce6mua7l";
constexpr std::size_t checksumLength = 6;
constexpr std::uint32_t checksumConstant = 1; // BIP-173; bech32m would use 0x2bc830a3

// Keeps a 30-bit state: each value shifts five bits in, and each of the five bits shifted out at
// the top folds its generator entry back in.
std::uint32_t polymod(std::span<const std::uint8_t> values)
{
    constexpr std::array<std::uint32_t, 5> generator { 0x3b6a57b2U, 0x26508e6dU, 0x1ea119faU, 0x3d4233ddU,
        0x2a1462b3U };
    std::uint32_t checksum = 1;
    for (const std::uint8_t value : values) {
        const std::uint32_t top = checksum >> 25U;
        checksum = ((checksum & 0x1ffffffU) << 5U) ^ value;
        for (std::size_t i = 0; i < generator.size(); ++i) {
            if (((top >> i) & 1U) != 0) {
                checksum ^= generator[i];
            }
        }
    }
    return checksum;
}

// Spreads each character over two values, its top three bits first and its low five bits after a
// zero; "ab" (97, 98) gives 3, 3, 0, 1, 2.
std::vector<std::uint8_t> expandHrp(std::string_view hrp)
{
    std::vector<std::uint8_t> expanded;
    expanded.reserve(hrp.size() * 2 + 1);
    for (const char c : hrp) {
        expanded.push_back(static_cast<std::uint8_t>(static_cast<unsigned char>(c) >> 5U));
    }
    expanded.push_back(0);
    for (const char c : hrp) {
        expanded.push_back(static_cast<std::uint8_t>(static_cast<unsigned char>(c) & 31U));
    }
    return expanded;
}

std::vector<std::uint8_t> checksummed(std::string_view hrp, std::span<const std::uint8_t> words)
{
    std::vector<std::uint8_t> values = expandHrp(hrp);
    values.insert(values.end(), words.begin(), words.end());
    return values;
}

bool isPrintable(char c)
{
    return c >= 33 && c <= 126;
}

} // namespace

std::string encode(std::string_view hrp, std::span<const std::uint8_t> words)
{
    // The full text is hrp, separator, words and checksum; "tesku" with 32 words gives 5 + 1 + 32
    // + 6 = 44.
    if (hrp.size() + 1 + words.size() + checksumLength > maxLength) {
        throw Error("Bech32 text too long");
    }
    std::vector<std::uint8_t> values = checksummed(hrp, words);
    // Six zero words reserve the checksum's place in the polymod input, so the xor below yields
    // exactly the 30 checksum bits.
    values.insert(values.end(), checksumLength, 0);
    const std::uint32_t checksum = polymod(values) ^ checksumConstant;

    std::string text(hrp);
    text += '1';
    for (const std::uint8_t word : words) {
        if (word >= alphabet.size()) {
            throw Error("Invalid bech32 data word");
        }
        text += alphabet[word];
    }
    for (std::size_t i = 0; i < checksumLength; ++i) {
        // Writes the 30 checksum bits as six letters, most significant first: the first letter
        // takes bits 25 to 29, the last bits 0 to 4.
        text += alphabet[(checksum >> (5 * (checksumLength - 1 - i))) & 31U];
    }
    return text;
}

Decoded decode(std::string_view text)
{
    if (text.size() > maxLength) {
        throw Error("Bech32 text too long");
    }
    // A text wholly in upper case is accepted and lowered below; only a mix of cases is refused.
    const bool hasLower = std::any_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    const bool hasUpper = std::any_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    if (hasLower && hasUpper) {
        throw Error("Bech32 text mixes upper and lower case");
    }
    if (!std::all_of(text.begin(), text.end(), isPrintable)) {
        throw Error("Bech32 text has a character outside the printable range");
    }
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
        [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });

    // rfind, because the human-readable part may itself contain '1'.
    const std::size_t separator = lowered.rfind('1');
    if (separator == std::string::npos) {
        throw Error("Bech32 text has no separator");
    }
    if (separator == 0) {
        throw Error("Bech32 text has an empty human-readable part");
    }
    if (lowered.size() - separator - 1 < checksumLength) {
        throw Error("Bech32 data part too short");
    }

    Decoded decoded { lowered.substr(0, separator), {} };
    std::vector<std::uint8_t> words;
    words.reserve(lowered.size() - separator - 1);
    for (std::size_t i = separator + 1; i < lowered.size(); ++i) {
        const std::size_t value = alphabet.find(lowered[i]);
        if (value == std::string_view::npos) {
            throw Error("Invalid bech32 character");
        }
        words.push_back(static_cast<std::uint8_t>(value));
    }
    // Checks the words including the six checksum words; a valid text makes polymod return exactly
    // checksumConstant.
    if (polymod(checksummed(decoded.hrp, words)) != checksumConstant) {
        throw Error("Invalid bech32 checksum");
    }
    words.resize(words.size() - checksumLength);
    decoded.words = std::move(words);
    return decoded;
}

} // namespace tesku::bech32
