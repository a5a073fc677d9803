#pragma once

#include <boost/multiprecision/cpp_int.hpp>

#include <string>
#include <string_view>

namespace tesku {

/// An amount of base units ("ntesku"); never a floating-point number.
using Amount = boost::multiprecision::cpp_int;

/// Base units in one display unit (TSK): 10^9.
extern const Amount denomMultiplier;

/// Returns the amount a run of decimal digits stands for; leading zeros are plain zeros (never
/// an octal prefix). Throws FormatError for an empty text or any character but 0-9.
[[nodiscard]] Amount parseDecimalDigits(std::string_view digits);

/// Returns `digits` with a comma before every group of three digits counted from the right;
/// a leading "-" stays in front. An empty text stays empty.
[[nodiscard]] std::string addCommas(std::string_view digits);

/// Returns a base-unit amount in display units with grouping and at most two significant
/// fraction digits, truncated (1500000000 → "1.50", 123 → "0.00000012"). No ticker.
[[nodiscard]] std::string formatTsk(const Amount& amount);

/// Returns a base-unit amount in display units with every significant fraction digit, for
/// the places where an amount is agreed to before it is signed: never shorter than formatTsk
/// shows it (1234567891 → "1.234567891", 1500000000 → "1.50"), and parseTsk reads it back
/// as the same amount. No ticker.
[[nodiscard]] std::string formatTskExact(const Amount& amount);

/// Returns a base-unit amount as grouped decimal digits (1234567 → "1,234,567"). No unit.
[[nodiscard]] std::string formatNtesku(const Amount& amount);

/// Returns the base-unit amount a display-unit text stands for ("1,234.5" → 1234500000000).
/// Digits past the ninth decimal are cut off; pieces after a second "." are ignored.
/// Throws FormatError for an empty text, an empty whole part or non-digit characters.
[[nodiscard]] Amount parseTsk(std::string_view text);

} // namespace tesku
