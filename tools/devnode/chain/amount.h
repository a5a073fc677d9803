#pragma once

#include <boost/multiprecision/cpp_int.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace tesku::devnode {

/// A coin amount in base units; the chain's integers reach 256 bits, beyond any built-in type.
using Amount = boost::multiprecision::cpp_int;

/// Reads a coin amount as the chain writes it: decimal digits only, at most 256 bits. Returns
/// nothing for anything else (a sign, a space, an empty text, a value that overflows).
[[nodiscard]] std::optional<Amount> parseAmount(std::string_view text);

/// The decimal text of an amount, as it travels in JSON.
[[nodiscard]] std::string formatAmount(const Amount& amount);

/// Reads a non-negative decimal as the chain's parameters write shares ("0.334", "1"): at most
/// 18 fraction digits, returned scaled by 10^18. Nothing for anything else.
[[nodiscard]] std::optional<Amount> parseDecimalShare(std::string_view text);

/// Reads an unsigned 64-bit decimal integer (heights, sequences, ids); nothing on overflow or junk.
[[nodiscard]] std::optional<std::uint64_t> parseUint64(std::string_view text);

} // namespace tesku::devnode
