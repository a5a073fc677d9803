/*
 * Formats addresses and amounts for display. An address of 20 or more characters, say 42, becomes
 * its first 12, three dots and its last 6, giving 21 characters. Ntesku digit strings become TSK
 * or ntesku text.
 */
#include "ui/display_text.h"

#include "core/error.h"

namespace tesku {

namespace {

constexpr qsizetype shortenFrom = 20;
constexpr qsizetype headLength = 12;
constexpr qsizetype tailLength = 6;

} // namespace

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
    Amount value;
    try {
        value = parseDecimalDigits(ntesku.toStdString());
    } catch (const FormatError&) {
        // A string that is not decimal digits shows as empty text rather than a wrong amount.
        return {};
    }
    if (displayUnit) {
        return tskText(value);
    }
    return QString::fromStdString(formatNtesku(value)) + QStringLiteral(" ntesku");
}

} // namespace tesku
