#pragma once

#include "ui/widgets/amount_input.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tesku {

class Providers;
class Router;

/// How much collateral to deposit or withdraw, in either unit, checked on Continue against
/// what the active wallet can spend or has deposited, then on to the confirmation.
class CollateralAmountController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes each screen's controller")
    /// @brief True for a deposit, false for a withdrawal.
    Q_PROPERTY(bool isDeposit READ isDeposit CONSTANT)
    /// @brief The amount, its unit and what is wrong with it.
    Q_PROPERTY(tesku::AmountInput* amount READ amount CONSTANT)
    /// @brief The active wallet's collateral, e.g. "5 TSK"; empty while it is not known.
    Q_PROPERTY(QString currentCollateral READ currentCollateral NOTIFY collateralChanged)

public:
    /// `providers` and `router` must outlive the controller.
    CollateralAmountController(bool isDeposit, Providers& providers, Router& router, QObject* parent = nullptr);

    [[nodiscard]] bool isDeposit() const noexcept { return m_isDeposit; }
    /// MAX: the spendable balance for a deposit, the collateral for a withdrawal; nothing
    /// while that is not known.
    [[nodiscard]] AmountInput* amount() noexcept { return &m_amount; }
    [[nodiscard]] QString currentCollateral() const;

    /// Shows what is wrong with the amount, or opens the confirmation when nothing is.
    Q_INVOKABLE void submit();
    Q_INVOKABLE void back();

Q_SIGNALS:
    void collateralChanged();

private:
    [[nodiscard]] std::optional<Amount> knownCollateral() const;
    [[nodiscard]] QString beyondCollateral(const Amount& amount) const;

    bool m_isDeposit;
    Providers& m_providers;
    Router& m_router;
    AmountInput m_amount;
};

} // namespace tesku
