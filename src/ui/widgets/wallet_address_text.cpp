/*
 * Maps a wallet's address check to the warning text the screen shows, or to an empty string once
 * the address is confirmed.
 */
#include "ui/widgets/wallet_address_text.h"

namespace tesku {

QString walletAddressProblem(WalletsNotifier::AddressCheck check)
{
    switch (check) {
    case WalletsNotifier::AddressCheck::confirmed:
        return {};
    case WalletsNotifier::AddressCheck::pending:
        return QStringLiteral("Checking this wallet's address...");
    // A damaged check leaves the switch and returns the damaged text. Any value the switch does
    // not name gets the same text.
    case WalletsNotifier::AddressCheck::damaged:
        break;
    }
    return QStringLiteral("This wallet is damaged: its stored address does not match its recovery phrase. "
                          "Receiving and sending are closed for it. Delete it and import its phrase again.");
}

} // namespace tesku
