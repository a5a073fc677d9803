#pragma once

#include "ui/widgets/amount_field.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace tesku {

/// The amount entry every form that moves funds shares: the field, its unit chips, MAX, and
/// the message the last check left. Each form sets its own largest amount and its own limit.
class AmountInput : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each form owns its amount input")
    /// @brief The amount as typed, in `unit`.
    Q_PROPERTY(QString text READ text NOTIFY changed)
    /// @brief "TSK" or "ntesku".
    Q_PROPERTY(QString unit READ unit NOTIFY changed)
    /// @brief What the last check found wrong; empty for nothing. Editing leaves it in place.
    Q_PROPERTY(QString error READ error NOTIFY changed)

public:
    /// The amount MAX writes; nothing while it is not known, and MAX then does nothing.
    using Maximum = std::function<std::optional<Amount>()>;
    /// The form's own message for a positive amount it cannot take; empty when it can.
    using Limit = std::function<QString(const Amount&)>;

    AmountInput(Maximum maximum, Limit limit, QObject* parent = nullptr);

    [[nodiscard]] const QString& text() const noexcept { return m_field.text(); }
    [[nodiscard]] QString unit() const { return unitName(m_field.unit()); }
    [[nodiscard]] const QString& error() const noexcept { return m_error; }

    Q_INVOKABLE void edit(const QString& text);
    /// Changes to the unit named `unit` ("TSK" or "ntesku"), converting the amount typed.
    Q_INVOKABLE void switchUnit(const QString& unit);
    Q_INVOKABLE void setMax();

    /// Checks the amount, shows what is wrong with it, and gives it in base units when
    /// nothing is.
    [[nodiscard]] std::optional<Amount> check();

Q_SIGNALS:
    /// @brief The text, the unit or the message changed.
    void changed();

private:
    [[nodiscard]] QString problem() const;

    Maximum m_maximum;
    Limit m_limit;
    AmountField m_field;
    QString m_error;
};

} // namespace tesku
