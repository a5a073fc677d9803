#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tesku::bech32 {

/// A decoded bech32 text: the human-readable part and the 5-bit data words, checksum removed.
struct Decoded {
    std::string hrp;
    std::vector<std::uint8_t> words;
};

/// The longest text BIP-173 allows, when encoding and when decoding.
inline constexpr std::size_t maxLength = 90;

/// Returns the BIP-173 text of `hrp` (lower case) and `words` (each below 32).
/// Throws Error when the result would exceed `maxLength` or a word is out of range.
[[nodiscard]] std::string encode(std::string_view hrp, std::span<const std::uint8_t> words);

/// Decodes a BIP-173 text (not bech32m). Throws Error for mixed case, a missing separator,
/// an empty or non-printable human-readable part, a data part shorter than the checksum,
/// a character outside the alphabet, a text longer than `maxLength`, or a bad checksum.
[[nodiscard]] Decoded decode(std::string_view text);

} // namespace tesku::bech32
