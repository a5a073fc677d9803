/*
 * Backs the miners hub screen. Each open method pushes one feature's entry path, taken from the
 * constants that feature exports, onto the router. The tracker link instead leaves the app for the
 * system browser. The only state is the router reference.
 */
#include "ui/miners/miners_controller.h"

#include "ui/miners/collateral/collateral_routes.h"
#include "ui/miners/governance/governance_routes.h"
#include "ui/miners/grant/grant_routes.h"
#include "ui/miners/unjail/unjail_routes.h"
#include "ui/nav/router.h"
#include "ui/widgets/website.h"

#include <QDesktopServices>

namespace tesku {

MinersController::MinersController(Router& router, QObject* parent)
    : QObject(parent)
    , m_router(router)
{
}

QUrl MinersController::trackerUrl()
{
    // The relative page is resolved by websitePage against the site's address.
    return websitePage(QStringLiteral("tracker/"));
}

void MinersController::openCollateral()
{
    m_router.show(collateral::overviewPath);
}

void MinersController::openGrant()
{
    m_router.show(grant::keyPath);
}

void MinersController::openUnjail()
{
    m_router.show(unjail::path);
}

void MinersController::openGovernance()
{
    m_router.show(governance::listPath);
}

void MinersController::openTracker() const
{
    // The bool that openUrl returns is not checked, so the screen gets no signal when no browser
    // opens.
    QDesktopServices::openUrl(trackerUrl());
}

void MinersController::back()
{
    m_router.back();
}

} // namespace tesku
