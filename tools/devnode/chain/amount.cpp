/*
 * Parses and prints the chain's decimal amounts and counters on top of the multiprecision Amount
 * type. parseDecimalShare rewrites a fixed-point text as an integer digit string and hands that
 * string to parseAmount.
 */
#include "chain/amount.h"

#include <charconv>

namespace tesku::devnode {

namespace {
constexpr unsigned maxAmountBits = 256;
constexpr std::size_t decimalPlaces = 18;
} // namespace

std::optional<Amount> parseAmount(std::string_view text)
{
    // The 80-digit cap bounds the loop; values that still exceed 256 bits are caught by the msb
    // check below.
    if (text.empty() || text.size() > 80) {
        return std::nullopt;
    }
    Amount value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    if (value != 0 && boost::multiprecision::msb(value) >= maxAmountBits) {
        return std::nullopt;
    }
    return value;
}

std::string formatAmount(const Amount& amount)
{
    return amount.str();
}

std::optional<Amount> parseDecimalShare(std::string_view text)
{
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    // A trailing point with no digits after it, as in "1.", is rejected.
    if (fraction.size() > decimalPlaces || (point != std::string_view::npos && fraction.empty())) {
        return std::nullopt;
    }
    std::string digits(whole);
    digits += fraction;
    // Pads the fraction to 18 digits: "0.334" becomes "0334" followed by 15 zeros, that is
    // 334×10^15.
    digits.append(decimalPlaces - fraction.size(), '0');
    // A missing whole part, as in ".5", yields nothing.
    return whole.empty() ? std::nullopt : parseAmount(digits);
}

std::optional<std::uint64_t> parseUint64(std::string_view text)
{
    std::uint64_t value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars takes no sign or leading space, and ptr != end rejects trailing junk such as
    // "12a".
    if (text.empty() || ec != std::errc {} || ptr != end) {
        return std::nullopt;
    }
    return value;
}

} // namespace tesku::devnode
