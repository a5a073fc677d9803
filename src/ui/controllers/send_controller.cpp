/*
 * Keeps the recipient text and an AmountField holding the amount and its unit, emitting changed
 * only when an edit actually differs. submit runs both checks together and stores their messages
 * for the error properties. When both messages are empty it routes to the confirmation with the
 * trimmed recipient and the amount as a decimal ntesku string. The balance is fetched through the
 * lookup at every use, in setMax and in checkAmount.
 */
#include "ui/controllers/send_controller.h"

#include "core/crypto/address_service.h"
#include "state/wallets_notifier.h"
#include "ui/pasted_text.h"
#include "ui/router.h"

namespace tesku {

SendController::SendController(WalletsNotifier& wallets, BalanceLookup balance, Router& router, QObject* parent)
    : QObject(parent)
    , m_wallets(wallets)
    , m_balance(std::move(balance))
    , m_router(router)
{
}

void SendController::editRecipient(const QString& text)
{
    if (text != m_recipient) {
        m_recipient = text;
        Q_EMIT changed();
    }
}

void SendController::editAmount(const QString& text)
{
    if (text != m_amount.text()) {
        m_amount.setText(text);
        Q_EMIT changed();
    }
}

void SendController::scanQr()
{
    // The recipient is taken from pastedText; when that returns nothing the field stays as it is.
    if (const std::optional<QString> pasted = pastedText()) {
        editRecipient(*pasted);
    }
}

void SendController::setMax()
{
    if (const std::optional<Amount> spendable = loadedSpendable()) {
        m_amount.fill(*spendable);
        Q_EMIT changed();
    }
}

void SendController::switchUnit(const QString& unit)
{
    const std::optional<AmountUnit> chosen = unitNamed(unit);
    // An unknown unit name, or the unit already in use, changes nothing and emits no signal.
    if (chosen && *chosen != m_amount.unit()) {
        m_amount.switchUnit(*chosen);
        Q_EMIT changed();
    }
}

void SendController::submit()
{
    m_recipientError = checkRecipient();
    m_amountError = checkAmount();
    Q_EMIT changed();
    if (!m_recipientError.isEmpty() || !m_amountError.isEmpty()) {
        return;
    }
    // Reached only when checkAmount found no problem, and the unchecked dereference of read()
    // relies on that.
    const QString amountNtesku = QString::fromStdString(m_amount.read()->str());
    m_router.show(QStringLiteral("/send/confirm"),
        QVariantMap {
            { QStringLiteral("toAddress"), m_recipient.trimmed() }, { QStringLiteral("amountNtesku"), amountNtesku } });
}

void SendController::back()
{
    m_router.back();
}

QString SendController::checkRecipient() const
{
    const QString recipient = m_recipient.trimmed();
    if (recipient.isEmpty()) {
        return QStringLiteral("Enter recipient address");
    }
    if (!AddressService::validate(recipient.toStdString())) {
        return QStringLiteral("Invalid Tesku address");
    }
    const std::optional<WalletModel>& active = m_wallets.activeWallet();
    if (active && active->address() == recipient) {
        return QStringLiteral("Cannot send to yourself");
    }
    return {};
}

QString SendController::checkAmount() const
{
    QString problem = m_amount.problem();
    if (!problem.isEmpty()) {
        return problem;
    }
    // Until the balance has loaded (or when it failed) the node has the last word.
    const std::optional<Amount> spendable = loadedSpendable();
    if (spendable && *m_amount.read() > *spendable) {
        return QStringLiteral("Insufficient balance");
    }
    return {};
}

std::optional<Amount> SendController::loadedSpendable() const
{
    const AsyncValue<BalanceModel>& balance = m_balance();
    // A balance still loading or failed counts as unknown, not as zero.
    if (!balance.hasData()) {
        return std::nullopt;
    }
    return balance.value().spendable();
}

} // namespace tesku
