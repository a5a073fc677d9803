#pragma once

#include "model/balance_model.h"
#include "state/async_value.h"
#include "ui/amount_field.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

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
    /// @brief The amount as typed, in `unit`.
    Q_PROPERTY(QString amount READ amount NOTIFY changed)
    /// @brief "TSK" or "ntesku".
    Q_PROPERTY(QString unit READ unit NOTIFY changed)
    /// @brief What is wrong with the recipient; empty for nothing.
    Q_PROPERTY(QString recipientError READ recipientError NOTIFY changed)
    /// @brief What is wrong with the amount; empty for nothing.
    Q_PROPERTY(QString amountError READ amountError NOTIFY changed)

public:
    /// The active wallet's balance as it stands. The shared balance object is replaced when
    /// another wallet becomes active, so the form looks it up at each use instead of keeping it.
    using BalanceLookup = std::function<const AsyncValue<BalanceModel>&()>;

    /// `wallets`, `router` and what `balance` looks up must outlive the controller.
    SendController(WalletsNotifier& wallets, BalanceLookup balance, Router& router, QObject* parent = nullptr);

    [[nodiscard]] const QString& recipient() const noexcept { return m_recipient; }
    [[nodiscard]] const QString& amount() const noexcept { return m_amount.text(); }
    [[nodiscard]] QString unit() const { return unitName(m_amount.unit()); }
    [[nodiscard]] const QString& recipientError() const noexcept { return m_recipientError; }
    [[nodiscard]] const QString& amountError() const noexcept { return m_amountError; }

    Q_INVOKABLE void editRecipient(const QString& text);
    Q_INVOKABLE void editAmount(const QString& text);
    /// Replaces the recipient by the clipboard's text, trimmed, when the clipboard holds text.
    Q_INVOKABLE void scanQr();
    /// Fills in the whole spendable balance once it has loaded; does nothing before.
    Q_INVOKABLE void setMax();
    /// Changes to the unit named `unit` ("TSK" or "ntesku"), converting the amount typed.
    Q_INVOKABLE void switchUnit(const QString& unit);
    /// Shows what is wrong with both fields at once, or opens the confirmation when nothing is.
    Q_INVOKABLE void submit();
    Q_INVOKABLE void back();

Q_SIGNALS:
    /// @brief Any of the form's values changed.
    void changed();

private:
    [[nodiscard]] QString checkRecipient() const;
    [[nodiscard]] QString checkAmount() const;
    /// The spendable balance when one has loaded.
    [[nodiscard]] std::optional<Amount> loadedSpendable() const;

    WalletsNotifier& m_wallets;
    BalanceLookup m_balance;
    Router& m_router;
    QString m_recipient;
    AmountField m_amount;
    QString m_recipientError;
    QString m_amountError;
};

} // namespace tesku
