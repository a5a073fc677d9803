/*
 * Holds the typed name and the phrase the route passed in; submit hands both on to the PIN route
 * as a map extra once the trimmed name is non-empty.
 */
#include "ui/onboarding/name_wallet_controller.h"

#include "ui/nav/router.h"
#include "ui/onboarding/onboarding_routes.h"

namespace tesku {

NameWalletController::NameWalletController(Router& router, QString mnemonic, QObject* parent)
    : QObject(parent)
    , m_router(router)
    , m_mnemonic(std::move(mnemonic))
{
}

void NameWalletController::editName(const QString& name)
{
    // Setting the current text again emits nothing.
    if (name != m_name) {
        m_name = name;
        Q_EMIT changed();
    }
}

void NameWalletController::submit()
{
    const QString trimmed = m_name.trimmed();
    if (trimmed.isEmpty()) {
        m_error = QStringLiteral("Please enter a name");
        Q_EMIT changed();
        return;
    }
    // The error goes before the navigation, so the screen shows none if returned to.
    m_error.clear();
    Q_EMIT changed();
    m_router.show(onboarding::pinPath,
        QVariantMap { { QStringLiteral("mnemonic"), m_mnemonic }, { QStringLiteral("name"), trimmed } });
}

void NameWalletController::back()
{
    m_router.back();
}

} // namespace tesku
