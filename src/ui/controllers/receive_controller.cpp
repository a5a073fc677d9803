/*
 * Answers the receive screen's properties from the active wallet each time they are read, giving
 * empty text when there is none. The controller keeps no state of its own beyond its two
 * references, and changed fires whenever the active wallet changes.
 */
#include "ui/controllers/receive_controller.h"

#include "state/wallets_notifier.h"
#include "ui/router.h"

namespace tesku {

ReceiveController::ReceiveController(WalletsNotifier& wallets, Router& router, QObject* parent)
    : QObject(parent)
    , m_wallets(wallets)
    , m_router(router)
{
    connect(&m_wallets, &WalletsNotifier::activeWalletChanged, this, &ReceiveController::changed);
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
    return active ? active->address() : QString();
}

void ReceiveController::back()
{
    m_router.back();
}

} // namespace tesku
