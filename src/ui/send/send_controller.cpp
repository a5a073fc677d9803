/*
 * Collects a recipient and an amount and, once both pass their checks and the active wallet's
 * address is confirmed, opens the confirm screen with them. m_amount is built from the balance
 * lookup's spendable maximum and a within-spendable rule. Address checks for the active wallet are
 * started at construction and on each wallet change, and their progress re-emits changed.
 */
#include "ui/send/send_controller.h"

#include "core/crypto/address_service.h"
#include "state/wallets_notifier.h"
#include "ui/nav/router.h"
#include "ui/send/send_routes.h"
#include "ui/widgets/pasted_text.h"
#include "ui/widgets/wallet_address_text.h"

namespace tesku {

SendController::SendController(WalletsNotifier& wallets, BalanceLookup balance, Router& router, QObject* parent)
    : QObject(parent)
    , m_wallets(wallets)
    , m_router(router)
    , m_amount(spendableMaximum(balance), withinSpendable(balance), this)
{
    connect(&m_wallets, &WalletsNotifier::addressChecksChanged, this, &SendController::changed);
    connect(&m_wallets, &WalletsNotifier::activeWalletChanged, this, [this] {
        m_wallets.startAddressCheck();
        Q_EMIT changed();
    });
    m_wallets.startAddressCheck();
}

QString SendController::walletProblem() const
{
    const std::optional<WalletModel>& active = m_wallets.activeWallet();
    return active ? walletAddressProblem(m_wallets.addressCheck(active->id())) : QString();
}

void SendController::editRecipient(const QString& text)
{
    // Only a real edit emits, so setting the same text does not refresh the screen.
    if (text != m_recipient) {
        m_recipient = text;
        Q_EMIT changed();
    }
}

void SendController::scanQr()
{
    // Nothing changes when no pasted text is available.
    if (const std::optional<QString> pasted = pastedText()) {
        editRecipient(*pasted);
    }
}

void SendController::submit()
{
    // The recipient is rechecked on every submit and changed emitted before any early return, so
    // its error shows even when the amount fails.
    m_recipientError = checkRecipient();
    Q_EMIT changed();
    const std::optional<Amount> amount = m_amount.check();
    // All three must pass: a recipient error, a rejected amount or an unconfirmed wallet address
    // keeps the user here.
    if (!m_recipientError.isEmpty() || !amount || !walletProblem().isEmpty()) {
        return;
    }
    // The amount goes on as decimal base-unit text because the confirm route requires both fields
    // as strings; any other type would give the error page.
    const QString amountNtesku = QString::fromStdString(amount->str());
    m_router.show(send::confirmPath,
        QVariantMap {
            { QStringLiteral("toAddress"), m_recipient.trimmed() }, { QStringLiteral("amountNtesku"), amountNtesku } });
}

void SendController::back()
{
    m_router.back();
}

QString SendController::checkRecipient() const
{
    // Surrounding spaces are ignored here and dropped from the address passed on.
    const QString recipient = m_recipient.trimmed();
    if (recipient.isEmpty()) {
        return QStringLiteral("Enter recipient address");
    }
    if (!AddressService::validate(recipient.toStdString())) {
        return QStringLiteral("Invalid Tesku address");
    }
    const std::optional<WalletModel>& active = m_wallets.activeWallet();
    // Sending to the active wallet's own address is refused; other wallets are not compared.
    if (active && active->address() == recipient) {
        return QStringLiteral("Cannot send to yourself");
    }
    return {};
}

} // namespace tesku
