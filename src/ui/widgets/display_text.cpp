/*
 * Turns raw values into the strings QML shows: middle-shortened texts, and base-unit amounts read
 * from decimal text and formatted in display or base units with their unit word.
 */
#include "ui/widgets/display_text.h"

#include "core/error.h"

#include <optional>

namespace tesku {

namespace {

// address() shortens texts of this length or more to 12 leading characters, "..." and 6 trailing
// ones, so a 44-character address shows as 21 characters.
constexpr qsizetype shortenFrom = 20;
constexpr qsizetype headLength = 12;
constexpr qsizetype tailLength = 6;

/// Decimal digits of base units; nothing for any other text.
std::optional<Amount> readBaseUnits(const QString& ntesku)
{
    // Only FormatError becomes nothing; any other exception from parsing passes on to the caller.
    try {
        return parseDecimalDigits(ntesku.toStdString());
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

} // namespace

QString shortenMiddle(const QString& text)
{
    constexpr qsizetype longest = 20;
    return text.size() > longest ? text.left(10) + QStringLiteral("...") + text.right(6) : text;
}

QString tskText(const Amount& amount)
{
    return QString::fromStdString(formatTsk(amount)) + QStringLiteral(" TSK");
}

QString DisplayText::address(const QString& text, bool shorten) const
{
    if (!shorten || text.size() < shortenFrom) {
        return text;
    }
    return text.first(headLength) + QStringLiteral("...") + text.last(tailLength);
}

QString DisplayText::amount(const QString& ntesku, bool displayUnit) const
{
    const std::optional<Amount> value = readBaseUnits(ntesku);
    // Unreadable input shows as an empty text rather than as a wrong amount.
    if (!value) {
        return {};
    }
    if (displayUnit) {
        return tskText(*value);
    }
    return QString::fromStdString(formatNtesku(*value)) + QStringLiteral(" ntesku");
}

QString DisplayText::exactAmount(const QString& ntesku) const
{
    const std::optional<Amount> value = readBaseUnits(ntesku);
    return value ? QString::fromStdString(formatTskExact(*value)) + QStringLiteral(" TSK") : QString();
}

} // namespace tesku
