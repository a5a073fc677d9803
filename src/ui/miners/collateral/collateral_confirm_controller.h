#pragma once

#include "ui/signing/signing_step.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

namespace tesku {

class Providers;
class Router;

/// The last look at a deposit or a withdrawal of collateral before it is signed: confirms the
/// owner's presence, runs it for the active wallet, and opens its outcome.
class CollateralConfirmController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes each screen's controller")
    /// @brief The proof of presence and the signing that end the screen.
    Q_PROPERTY(tesku::SigningStep* signing READ signing CONSTANT)
    /// @brief True for a deposit, false for a withdrawal.
    Q_PROPERTY(bool isDeposit READ isDeposit CONSTANT)
    /// @brief The amount in base units, decimal digits.
    Q_PROPERTY(QString amountNtesku READ amountNtesku CONSTANT)
    /// @brief The active wallet's address; empty when there is no active wallet.
    Q_PROPERTY(QString address READ address NOTIFY changed)

public:
    /// `providers` and `router` must outlive the controller's operations.
    CollateralConfirmController(
        QString amountNtesku, bool isDeposit, Providers& providers, Router& router, QObject* parent = nullptr);

    [[nodiscard]] SigningStep* signing() noexcept { return &m_step; }

    [[nodiscard]] bool isDeposit() const noexcept { return m_isDeposit; }
    [[nodiscard]] const QString& amountNtesku() const noexcept { return m_amountNtesku; }
    [[nodiscard]] QString address() const;

    /// "Confirm & Deposit" or "Confirm & Withdraw".
    Q_INVOKABLE void confirm();
    Q_INVOKABLE void back();

Q_SIGNALS:
    void changed();
    /// @brief The owner's presence could not be checked; `message` says why.
    void failed(const QString& message);

private:
    [[nodiscard]] QCoro::Task<> execute();

    QString m_amountNtesku;
    bool m_isDeposit;
    Providers& m_providers;
    Router& m_router;
    SigningStep m_step;
};

} // namespace tesku
