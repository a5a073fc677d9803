/*
 * Declares the settings' three routes and the factory that builds each one's controller from the
 * screen context's providers. The hub names home as its parent; the node and security settings
 * name the hub as theirs.
 */
#include "ui/settings/settings_routes.h"

#include "state/providers.h"
#include "storage/secure_storage_service.h"
#include "ui/nav/paths.h"
#include "ui/settings/node_settings_controller.h"
#include "ui/settings/security_settings_controller.h"
#include "ui/settings/settings_controller.h"

namespace tesku::settings {

namespace {

std::unique_ptr<QObject> overview(const ScreenContext& screen)
{
    return std::make_unique<SettingsController>(screen.providers.nodes(), screen.router);
}

std::unique_ptr<QObject> nodes(const ScreenContext& screen)
{
    // Uses the same nodes notifier as the hub, so both screens read one state.
    return std::make_unique<NodeSettingsController>(screen.providers.nodes(), screen.router);
}

std::unique_ptr<QObject> security(const ScreenContext& screen)
{
    Providers& providers = screen.providers;
    // The secure storage is dereferenced without a check, so it must exist before this screen
    // opens.
    return std::make_unique<SecuritySettingsController>(
        *providers.secureStorage(), providers.authService(), screen.router);
}

} // namespace

std::vector<Route> routes()
{
    return {
        { .path = paths::settings,
            .screen = "SettingsScreen",
            .folder = "settings",
            .controller = overview,
            .parent = paths::home },
        { .path = paths::nodeSettings,
            .screen = "NodeSettingsScreen",
            .folder = "settings",
            .controller = nodes,
            .parent = paths::settings },
        { .path = securityPath,
            .screen = "SecuritySettingsScreen",
            .folder = "settings",
            .controller = security,
            .parent = paths::settings },
    };
}

} // namespace tesku::settings
