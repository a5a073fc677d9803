/*
 * Lists the home section's two routes, each pairing a path with its QML screen, its folder and a
 * factory that builds the screen's controller from the ScreenContext; the wallet page is placed
 * under home as its parent.
 */
#include "ui/home/home_routes.h"

#include "ui/home/home_controller.h"
#include "ui/home/wallet_detail_controller.h"
#include "ui/nav/paths.h"

namespace tesku::home {

namespace {

std::unique_ptr<QObject> homeScreen(const ScreenContext& screen)
{
    return std::make_unique<HomeController>(screen.providers, screen.router);
}

std::unique_ptr<QObject> walletDetail(const ScreenContext& screen)
{
    // The ":id" segment of the wallet route arrives as the text named "id" and picks the wallet
    // the detail controller shows.
    return std::make_unique<WalletDetailController>(screen.providers, screen.router, screen.text(QStringLiteral("id")));
}

} // namespace

std::vector<Route> routes()
{
    return {
        { .path = paths::home, .screen = "HomeScreen", .folder = "home", .controller = homeScreen },
        { .path = paths::wallet(QStringLiteral(":id")),
            .screen = "WalletDetailScreen",
            .folder = "home",
            .controller = walletDetail,
            .parent = paths::home },
    };
}

} // namespace tesku::home
