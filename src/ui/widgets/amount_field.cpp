/*
 * Converts between typed text and Amount in either unit, with a parse failure read as no amount
 * rather than an exception. AmountField keeps an exact amount beside text the wallet wrote: fill
 * sets it, setText drops it, and read prefers it.
 */
#include "ui/widgets/amount_field.h"

#include "core/error.h"

#include <string_view>

namespace tesku {

namespace {

/// Base units as typed: grouping commas are dropped and a sign is kept, as parseTsk does.
Amount parseNtesku(std::string text)
{
    // For example "-1,000" becomes "-1000", then the digits "1000" are parsed and negated.
    std::erase(text, ',');
    std::string_view digits = text;
    const bool negative = digits.starts_with('-');
    if (negative || digits.starts_with('+')) {
        digits.remove_prefix(1);
    }
    Amount amount = parseDecimalDigits(digits);
    return negative ? Amount(-amount) : amount;
}

std::optional<Amount> readIn(AmountUnit unit, const QString& text)
{
    const std::string trimmed = text.trimmed().toStdString();
    try {
        // Only FormatError is turned into no amount; any other exception still propagates.
        return unit == AmountUnit::tsk ? parseTsk(trimmed) : parseNtesku(trimmed);
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

QString formatIn(AmountUnit unit, const Amount& amount)
{
    return QString::fromStdString(unit == AmountUnit::tsk ? formatTsk(amount) : formatNtesku(amount));
}

} // namespace

QString unitName(AmountUnit unit)
{
    return unit == AmountUnit::tsk ? QStringLiteral("TSK") : QStringLiteral("ntesku");
}

std::optional<AmountUnit> unitNamed(const QString& name)
{
    for (const AmountUnit unit : { AmountUnit::tsk, AmountUnit::ntesku }) {
        if (name == unitName(unit)) {
            return unit;
        }
    }
    return std::nullopt;
}

void AmountField::setText(QString text)
{
    m_text = std::move(text);
    m_exact.reset();
}

void AmountField::switchUnit(AmountUnit unit)
{
    if (unit == m_unit) {
        return;
    }
    // Read in the old unit before the switch. When the text does not read, no exact amount is kept
    // either, so only the unit changes.
    const std::optional<Amount> amount = read();
    m_unit = unit;
    if (amount) {
        fill(*amount);
    }
}

void AmountField::fill(const Amount& amount)
{
    m_text = formatIn(m_unit, amount);
    m_exact = amount;
}

std::optional<Amount> AmountField::read() const
{
    return m_exact ? m_exact : readIn(m_unit, m_text);
}

QString AmountField::problem() const
{
    // Tested on the trimmed text first, so blank input asks for an amount instead of calling it
    // invalid.
    if (m_text.trimmed().isEmpty()) {
        return QStringLiteral("Enter amount");
    }
    const std::optional<Amount> amount = read();
    if (!amount) {
        return QStringLiteral("Invalid amount");
    }
    // Zero and negative amounts both land here.
    if (*amount <= 0) {
        return QStringLiteral("Amount must be positive");
    }
    return {};
}

} // namespace tesku
