/*
 * Wraps an AmountField for QML. edit, switchUnit and setMax emit changed only when the field
 * really changes, while check() always stores and announces the problem it finds.
 */
#include "ui/widgets/amount_input.h"

namespace tesku {

AmountInput::AmountInput(Maximum maximum, Limit limit, QObject* parent)
    : QObject(parent)
    , m_maximum(std::move(maximum))
    , m_limit(std::move(limit))
{
}

void AmountInput::edit(const QString& text)
{
    if (text != m_field.text()) {
        m_field.setText(text);
        Q_EMIT changed();
    }
}

void AmountInput::switchUnit(const QString& unit)
{
    const std::optional<AmountUnit> chosen = unitNamed(unit);
    if (chosen && *chosen != m_field.unit()) {
        m_field.switchUnit(*chosen);
        Q_EMIT changed();
    }
}

void AmountInput::setMax()
{
    if (const std::optional<Amount> maximum = m_maximum()) {
        m_field.fill(*maximum);
        Q_EMIT changed();
    }
}

std::optional<Amount> AmountInput::check()
{
    m_error = problem();
    Q_EMIT changed();
    // Emits even when the message is unchanged; on success it gives the amount the field reads.
    return m_error.isEmpty() ? m_field.read() : std::nullopt;
}

QString AmountInput::problem() const
{
    QString problem = m_field.problem();
    // The limit runs only when the field reports no problem, which means read() gave a positive
    // amount, so the dereference holds.
    return problem.isEmpty() ? m_limit(*m_field.read()) : problem;
}

} // namespace tesku
