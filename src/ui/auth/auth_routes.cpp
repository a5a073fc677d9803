/*
 * Declares the three PIN routes. All three show PinEntryScreen from the auth folder and differ
 * only in their path and in the PinMode their controller factory captures.
 */
#include "ui/auth/auth_routes.h"

#include "state/providers.h"
#include "storage/secure_storage_service.h"
#include "ui/auth/pin_entry_controller.h"
#include "ui/nav/paths.h"

namespace tesku::auth {

namespace {

// Captures the mode by value. Each call builds a fresh controller, so every visit to a PIN route
// starts with empty state. It dereferences secureStorage(), so the providers must hold one when a
// PIN page opens.
ControllerFactory pinEntry(PinMode mode)
{
    return [mode](const ScreenContext& screen) {
        Providers& providers = screen.providers;
        return std::make_unique<PinEntryController>(
            mode, providers.authService(), *providers.secureStorage(), providers.wallets(), screen.router);
    };
}

} // namespace

std::vector<Route> routes()
{
    return {
        { .path = paths::pinLogin,
            .screen = "PinEntryScreen",
            .folder = "auth",
            .controller = pinEntry(PinMode::login) },
        { .path = paths::pinVerify,
            .screen = "PinEntryScreen",
            .folder = "auth",
            .controller = pinEntry(PinMode::verify) },
        { .path = paths::pinChange,
            .screen = "PinEntryScreen",
            .folder = "auth",
            .controller = pinEntry(PinMode::change) },
    };
}

} // namespace tesku::auth
