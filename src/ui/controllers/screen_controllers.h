#pragma once

#include "ui/route_table.h"

#include <QObject>

#include <memory>

namespace tesku {

class Providers;
class Router;

/// Makes each screen's controller over the shared state, as the router opens the screen.
class ScreenControllers {
public:
    /// `providers` and `router` must outlive the controllers made.
    ScreenControllers(Providers& providers, Router& router);

    /// The controller of the screen `page` shows, or null for a screen without one.
    [[nodiscard]] std::unique_ptr<QObject> make(const Page& page) const;

private:
    Providers& m_providers;
    Router& m_router;
};

} // namespace tesku
