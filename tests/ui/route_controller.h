#pragma once

#include "ui/app/app_routes.h"
#include "ui/nav/router.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

namespace tesku::testing {

/// The controller the wallet's route for `path` makes from `extra`, as the router makes it
/// when the page opens; null when the route does not make a `Controller`.
template <typename Controller>
std::unique_ptr<Controller> routeController(
    Providers& providers, Router& router, const QString& path, const QVariant& extra)
{
    const Page page = appRouteTable().resolve(path, extra);
    if (page.route == nullptr) {
        return nullptr;
    }
    std::unique_ptr<QObject> made = page.route->controller(ScreenContext { providers, router, page.arguments });
    if (qobject_cast<Controller*>(made.get()) == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<Controller>(static_cast<Controller*>(made.release()));
}

} // namespace tesku::testing
