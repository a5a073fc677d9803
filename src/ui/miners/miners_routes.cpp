/*
 * Registers the single hub route at paths::miners, with home as its parent; its factory builds a
 * MinersController from the screen's router alone.
 */
#include "ui/miners/miners_routes.h"

#include "ui/miners/miners_controller.h"
#include "ui/nav/paths.h"

namespace tesku::miners {

namespace {

std::unique_ptr<QObject> hub(const ScreenContext& screen)
{
    // The hub needs no providers, only the router to navigate.
    return std::make_unique<MinersController>(screen.router);
}

} // namespace

std::vector<Route> routes()
{
    return {
        { .path = paths::miners,
            .screen = "MinersScreen",
            .folder = "miners",
            .controller = hub,
            .parent = paths::home },
    };
}

} // namespace tesku::miners
