/*
 * Registers the receive screen under paths::receive with a factory that builds its controller from
 * the providers' wallets and the router; its back button falls back to home.
 */
#include "ui/receive/receive_routes.h"

#include "state/providers.h"
#include "ui/nav/paths.h"
#include "ui/receive/receive_controller.h"

namespace tesku::receive {

namespace {

std::unique_ptr<QObject> receiveScreen(const ScreenContext& screen)
{
    return std::make_unique<ReceiveController>(screen.providers.wallets(), screen.router);
}

} // namespace

std::vector<Route> routes()
{
    return {
        { .path = paths::receive,
            .screen = "ReceiveScreen",
            .folder = "receive",
            .controller = receiveScreen,
            .parent = paths::home },
    };
}

} // namespace tesku::receive
