/*
 * Holds the grant form's key text and checks it only when Continue is pressed. Editing leaves any
 * shown error in place until the next submit. A key that passes goes to the confirmation page,
 * trimmed, as that route's map extra.
 */
#include "ui/miners/grant/grant_controller.h"

#include "core/crypto/address_service.h"
#include "state/wallets_notifier.h"
#include "ui/miners/grant/grant_routes.h"
#include "ui/nav/router.h"
#include "ui/widgets/pasted_text.h"

namespace tesku {

GrantController::GrantController(WalletsNotifier& wallets, Router& router, QObject* parent)
    : QObject(parent)
    , m_wallets(wallets)
    , m_router(router)
{
}

QString GrantController::validateAddress(const QString& address, const QString& ownAddress)
{
    // The checks run in order and the first failure is the one shown: empty, then not a valid
    // address, then the wallet's own address.
    if (address.isEmpty()) {
        return QStringLiteral("Enter operational key address");
    }
    if (!AddressService::validate(address.toStdString())) {
        return QStringLiteral("Invalid Tesku address");
    }
    // The comparison is exact; with no active wallet ownAddress is empty, and an empty key has
    // already returned above.
    if (address == ownAddress) {
        return QStringLiteral("Cannot grant permissions to yourself");
    }
    return {};
}

void GrantController::editAddress(const QString& text)
{
    // Emits only on a real change, so setting the same text twice signals once.
    if (text != m_granteeAddress) {
        m_granteeAddress = text;
        Q_EMIT changed();
    }
}

void GrantController::scanQr()
{
    if (const std::optional<QString> pasted = pastedText()) {
        editAddress(*pasted);
    }
}

void GrantController::submit()
{
    // The stored text keeps its spaces; only the copy that is checked and forwarded is trimmed.
    const QString grantee = m_granteeAddress.trimmed();
    const std::optional<WalletModel>& active = m_wallets.activeWallet();
    m_addressError = validateAddress(grantee, active ? active->address() : QString());
    Q_EMIT changed();
    if (m_addressError.isEmpty()) {
        // The key travels under "granteeAddress", the field the confirmation route declares
        // needed.
        m_router.show(grant::confirmPath, QVariantMap { { QStringLiteral("granteeAddress"), grantee } });
    }
}

void GrantController::back()
{
    m_router.back();
}

} // namespace tesku
