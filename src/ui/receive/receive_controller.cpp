/*
 * Gives the receive screen the active wallet's name and address from WalletsNotifier, holding the
 * address back until that wallet's address check reports no problem. Each change of active wallet
 * starts a new check, and both wallet and check changes re-emit changed.
 */
#include "ui/receive/receive_controller.h"

#include "state/wallets_notifier.h"
#include "ui/nav/router.h"
#include "ui/widgets/wallet_address_text.h"

namespace tesku {

ReceiveController::ReceiveController(WalletsNotifier& wallets, Router& router, QObject* parent)
    : QObject(parent)
    , m_wallets(wallets)
    , m_router(router)
{
    // A newly active wallet needs its own check before its address can show.
    connect(&m_wallets, &WalletsNotifier::activeWalletChanged, this, [this] {
        m_wallets.startAddressCheck();
        Q_EMIT changed();
    });
    connect(&m_wallets, &WalletsNotifier::addressChecksChanged, this, &ReceiveController::changed);
    // Asks again for a check that could not read the keyring before.
    m_wallets.startAddressCheck();
}

bool ReceiveController::hasWallet() const
{
    return m_wallets.activeWallet().has_value();
}

QString ReceiveController::walletName() const
{
    const std::optional<WalletModel>& active = m_wallets.activeWallet();
    return active ? active->name() : QString();
}

QString ReceiveController::address() const
{
    const std::optional<WalletModel>& active = m_wallets.activeWallet();
    // While the check is pending or failed the address stays empty and addressProblem says why.
    return active && addressProblem().isEmpty() ? active->address() : QString();
}

QString ReceiveController::addressProblem() const
{
    return hasWallet() ? walletAddressProblem(activeCheck()) : QString();
}

bool ReceiveController::addressChecking() const
{
    return hasWallet() && activeCheck() == WalletsNotifier::AddressCheck::pending;
}

WalletsNotifier::AddressCheck ReceiveController::activeCheck() const
{
    // Dereferences the active wallet directly; callers test hasWallet first.
    return m_wallets.addressCheck(m_wallets.activeWallet()->id());
}

void ReceiveController::back()
{
    m_router.back();
}

} // namespace tesku
