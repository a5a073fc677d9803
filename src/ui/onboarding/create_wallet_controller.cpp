#include "ui/onboarding/create_wallet_controller.h"

#include "ui/nav/router.h"
#include "ui/onboarding/onboarding_routes.h"
#include "ui/widgets/website.h"

#include <QDesktopServices>

namespace tesku {

CreateWalletController::CreateWalletController(Router& router, QObject* parent)
    : QObject(parent)
    , m_router(router)
    // Made as the screen opens, before it is on the stack: any page there is one below it.
    , m_canGoBack(router.depth() > 0)
{
}

void CreateWalletController::createNewWallet()
{
    m_router.show(onboarding::backupPath);
}

void CreateWalletController::importExistingWallet()
{
    m_router.show(onboarding::importPath);
}

void CreateWalletController::openTerms() const
{
    QDesktopServices::openUrl(termsPage());
}

void CreateWalletController::openPrivacy() const
{
    QDesktopServices::openUrl(privacyPage());
}

void CreateWalletController::back()
{
    if (m_canGoBack) {
        m_router.pop();
    }
}

} // namespace tesku
