#include "core/amount.h"

#include "core/error.h"

#include <algorithm>

namespace tesku {

const Amount denomMultiplier { 1'000'000'000 };

namespace {

constexpr std::size_t displayDecimals = 9;
constexpr std::size_t shownSignificantDecimals = 2;

bool isAllDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

/// The nine fraction digits of a non-negative amount, zeros in front kept.
std::string fractionDigits(const Amount& amount)
{
    std::string fraction = Amount(amount % denomMultiplier).str();
    fraction.insert(0, displayDecimals - fraction.size(), '0');
    return fraction;
}

std::string formatNonNegativeTsk(const Amount& amount)
{
    const Amount whole = amount / denomMultiplier;
    const std::string fraction = fractionDigits(amount);
    const std::string wholeText = addCommas(whole.str());
    if (whole >= 1) {
        const std::string shown = fraction.substr(0, shownSignificantDecimals);
        return shown == "00" ? wholeText : wholeText + "." + shown;
    }
    const std::size_t leadingZeros = fraction.find_first_not_of('0');
    if (leadingZeros == std::string::npos) {
        return "0";
    }
    std::string shown = fraction.substr(0, std::min(leadingZeros + shownSignificantDecimals, displayDecimals));
    shown.erase(shown.find_last_not_of('0') + 1);
    return "0." + shown;
}

std::string formatNonNegativeTskExact(const Amount& amount)
{
    const Amount whole = amount / denomMultiplier;
    std::string fraction = fractionDigits(amount);
    fraction.erase(fraction.find_last_not_of('0') + 1);
    const std::string wholeText = addCommas(whole.str());
    if (fraction.empty()) {
        return wholeText;
    }
    // From 1 TSK up the short form shows two decimals: the exact one never shows fewer.
    if (whole >= 1 && fraction.size() < shownSignificantDecimals) {
        fraction.append(shownSignificantDecimals - fraction.size(), '0');
    }
    return wholeText + "." + fraction;
}

} // namespace

Amount parseDecimalDigits(std::string_view digits)
{
    if (digits.empty() || !isAllDigits(digits)) {
        throw FormatError("Invalid amount");
    }
    // Boost reads a leading "0" as an octal prefix ("050" would be 40): drop the zeros first.
    const std::size_t firstSignificant = digits.find_first_not_of('0');
    return firstSignificant == std::string_view::npos ? Amount {}
                                                      : Amount(std::string(digits.substr(firstSignificant)));
}

std::string addCommas(std::string_view digits)
{
    const bool negative = !digits.empty() && digits.front() == '-';
    if (negative) {
        digits.remove_prefix(1);
    }
    std::string result = negative ? "-" : "";
    const std::size_t length = digits.size();
    for (std::size_t i = 0; i < length; ++i) {
        if (i > 0 && (length - i) % 3 == 0) {
            result += ',';
        }
        result += digits[i];
    }
    return result;
}

std::string formatTsk(const Amount& amount)
{
    // Callers only pass amounts of zero or more; a negative one is shown as its magnitude
    // with a minus sign rather than with a garbled fraction.
    return amount < 0 ? "-" + formatNonNegativeTsk(-amount) : formatNonNegativeTsk(amount);
}

std::string formatTskExact(const Amount& amount)
{
    return amount < 0 ? "-" + formatNonNegativeTskExact(-amount) : formatNonNegativeTskExact(amount);
}

std::string formatNtesku(const Amount& amount)
{
    return addCommas(amount.str());
}

Amount parseTsk(std::string_view text)
{
    std::string cleaned;
    std::copy_if(text.begin(), text.end(), std::back_inserter(cleaned), [](char c) { return c != ','; });
    std::string_view rest = cleaned;

    const std::size_t firstPoint = rest.find('.');
    std::string_view wholePart = rest.substr(0, firstPoint);

    // A sign belongs to the whole amount, so "-0.5" is minus half a TSK, not plus half.
    // Callers reject non-positive amounts with their own message.
    bool negative = false;
    if (!wholePart.empty() && (wholePart.front() == '-' || wholePart.front() == '+')) {
        negative = wholePart.front() == '-';
        wholePart.remove_prefix(1);
    }
    Amount result = parseDecimalDigits(wholePart) * denomMultiplier;

    if (firstPoint != std::string_view::npos) {
        std::string_view fractionPart = rest.substr(firstPoint + 1);
        fractionPart = fractionPart.substr(0, fractionPart.find('.'));
        std::string fraction(fractionPart.substr(0, displayDecimals));
        fraction.append(displayDecimals - fraction.size(), '0');
        result += parseDecimalDigits(fraction);
    }
    return negative ? Amount(-result) : result;
}

} // namespace tesku
