#include "ui/controllers/miners_controller.h"

#include "ui/router.h"
#include "ui/website.h"

#include <QDesktopServices>

namespace tesku {

MinersController::MinersController(Router& router, QObject* parent)
    : QObject(parent)
    , m_router(router)
{
}

QUrl MinersController::trackerUrl()
{
    return websitePage(QStringLiteral("tracker/"));
}

void MinersController::openCollateral()
{
    m_router.show(QStringLiteral("/miners/collateral"));
}

void MinersController::openGrant()
{
    m_router.show(QStringLiteral("/miners/grant"));
}

void MinersController::openUnjail()
{
    m_router.show(QStringLiteral("/miners/unjail"));
}

void MinersController::openGovernance()
{
    m_router.show(QStringLiteral("/miners/governance"));
}

void MinersController::openTracker() const
{
    QDesktopServices::openUrl(trackerUrl());
}

void MinersController::back()
{
    m_router.back();
}

} // namespace tesku
