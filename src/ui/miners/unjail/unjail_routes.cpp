/*
 * Registers the one unjail route at its path, under the miners hub. Its factory passes the
 * providers and router to an UnjailController, which asks the node at once.
 */
#include "ui/miners/unjail/unjail_routes.h"

#include "ui/miners/unjail/unjail_controller.h"
#include "ui/nav/paths.h"

namespace tesku::unjail {

namespace {

std::unique_ptr<QObject> unjailScreen(const ScreenContext& screen)
{
    return std::make_unique<UnjailController>(screen.providers, screen.router);
}

} // namespace

std::vector<Route> routes()
{
    return {
        { .path = path,
            .screen = "UnjailScreen",
            .folder = "miners/unjail",
            .controller = unjailScreen,
            .parent = paths::miners },
    };
}

} // namespace tesku::unjail
