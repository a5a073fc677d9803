#include "ui/controllers/create_wallet_controller.h"

#include "tesku/build_config.h"
#include "ui/router.h"

#include <QDesktopServices>

namespace tesku {

namespace {

QUrl websitePage(const char* path)
{
    QUrl page = QUrl(QString::fromUtf8(build::websiteUrl.data(), static_cast<qsizetype>(build::websiteUrl.size())))
                    .resolved(QUrl(QString::fromLatin1(path)));
    // A local placeholder site has no server to find a folder's index page.
    if (page.isLocalFile()) {
        page.setPath(page.path() + QStringLiteral("index.html"));
    }
    return page;
}

} // namespace

CreateWalletController::CreateWalletController(Router& router, QObject* parent)
    : QObject(parent)
    , m_router(router)
    // Made as the screen opens, before it is on the stack: any page there is one below it.
    , m_canGoBack(router.depth() > 0)
{
}

QUrl CreateWalletController::termsUrl()
{
    return websitePage("terms/");
}

QUrl CreateWalletController::privacyUrl()
{
    return websitePage("privacy/");
}

void CreateWalletController::createNewWallet()
{
    m_router.show(QStringLiteral("/onboarding/backup"));
}

void CreateWalletController::importExistingWallet()
{
    m_router.show(QStringLiteral("/onboarding/import"));
}

void CreateWalletController::openTerms() const
{
    QDesktopServices::openUrl(termsUrl());
}

void CreateWalletController::openPrivacy() const
{
    QDesktopServices::openUrl(privacyUrl());
}

void CreateWalletController::back()
{
    if (m_canGoBack) {
        m_router.pop();
    }
}

} // namespace tesku
