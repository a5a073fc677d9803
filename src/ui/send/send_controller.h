#pragma once

#include "ui/widgets/amount_input.h"
#include "ui/widgets/spendable_balance.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tesku {

class Router;
class WalletsNotifier;

/// The send form: the recipient and the amount with its unit, checked together on Continue
/// against the active wallet's address and its spendable balance, then on to the confirmation.
class SendController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes each screen's controller")
    /// @brief The recipient as typed or pasted.
    Q_PROPERTY(QString recipient READ recipient NOTIFY changed)
    /// @brief The amount, its unit and what is wrong with it.
    Q_PROPERTY(tesku::AmountInput* amount READ amount CONSTANT)
    /// @brief What is wrong with the recipient; empty for nothing.
    Q_PROPERTY(QString recipientError READ recipientError NOTIFY changed)
    /// @brief Why the active wallet cannot send (its address is being checked, or damaged);
    /// empty when it can.
    Q_PROPERTY(QString walletProblem READ walletProblem NOTIFY changed)

public:
    /// `wallets`, `router` and what `balance` looks up must outlive the controller.
    SendController(WalletsNotifier& wallets, BalanceLookup balance, Router& router, QObject* parent = nullptr);

    [[nodiscard]] const QString& recipient() const noexcept { return m_recipient; }
    /// MAX fills in the whole spendable balance once it has loaded.
    [[nodiscard]] AmountInput* amount() noexcept { return &m_amount; }
    [[nodiscard]] const QString& recipientError() const noexcept { return m_recipientError; }
    [[nodiscard]] QString walletProblem() const;

    Q_INVOKABLE void editRecipient(const QString& text);
    /// Replaces the recipient by the clipboard's text, trimmed, when the clipboard holds text.
    Q_INVOKABLE void scanQr();
    /// Shows what is wrong with both fields at once, or opens the confirmation when nothing is
    /// and the wallet can send.
    Q_INVOKABLE void submit();
    Q_INVOKABLE void back();

Q_SIGNALS:
    /// @brief Any of the form's values changed.
    void changed();

private:
    [[nodiscard]] QString checkRecipient() const;

    WalletsNotifier& m_wallets;
    Router& m_router;
    QString m_recipient;
    AmountInput m_amount;
    QString m_recipientError;
};

} // namespace tesku
