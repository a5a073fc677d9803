#pragma once

#include "core/amount.h"

#include <QString>

#include <optional>

namespace tesku {

/// The two units an amount can be typed in: display units or base units.
enum class AmountUnit { tsk, ntesku };

/// "TSK" or "ntesku", as the unit chips and the field's suffix show it.
[[nodiscard]] QString unitName(AmountUnit unit);
/// The unit shown as `name`; nothing for any other text.
[[nodiscard]] std::optional<AmountUnit> unitNamed(const QString& name);

/// What the user typed into an amount field, in the unit chosen beside it: read as base
/// units, rewritten when the unit changes, filled with a whole balance, and checked. Starts
/// empty, in TSK.
///
/// Text in TSK keeps at most two decimals of an amount of 1 TSK or more, so the amount of a
/// fill, or of a unit change, is kept exactly beside its text until the user edits the field:
/// MAX then sends the whole balance, not its shortened text.
class AmountField {
public:
    [[nodiscard]] const QString& text() const noexcept { return m_text; }
    [[nodiscard]] AmountUnit unit() const noexcept { return m_unit; }

    /// The user's own text: the exact amount kept so far goes.
    void setText(QString text);
    /// Takes `unit`, rewriting the amount in it when the text reads as an amount in the old
    /// one; text that does not read stays as typed.
    void switchUnit(AmountUnit unit);
    /// Writes `amount` in the current unit and keeps it exactly.
    void fill(const Amount& amount);

    /// The amount in base units: the exact amount kept, or else the trimmed text read in the
    /// unit; nothing when it is empty or not a number in the unit. A leading sign is read, so
    /// that a negative amount is refused as such.
    [[nodiscard]] std::optional<Amount> read() const;
    /// "Enter amount", "Invalid amount" or "Amount must be positive"; empty for a positive amount.
    [[nodiscard]] QString problem() const;

private:
    QString m_text;
    AmountUnit m_unit = AmountUnit::tsk;
    /// The amount the text stands for when the wallet wrote the text; the text may show it shortened.
    std::optional<Amount> m_exact;
};

} // namespace tesku
