/*
 * Builds the grant flow's three routes and the factories the router calls to make each page's
 * controller. The key entry sits under the miners hub. The confirmation requires a map extra
 * holding the grantee address. The result page reads the transaction-outcome fields. Each factory
 * takes shared services from the ScreenContext and hands the new controller to the caller as a
 * unique_ptr.
 */
#include "ui/miners/grant/grant_routes.h"

#include "state/providers.h"
#include "ui/miners/grant/grant_confirm_controller.h"
#include "ui/miners/grant/grant_controller.h"
#include "ui/nav/paths.h"
#include "ui/signing/tx_result_controller.h"

namespace tesku::grant {

namespace {

// One constant names the field both in the confirmation route's requirements and where its factory
// reads it, so the two stay in step.
const QString granteeField = QStringLiteral("granteeAddress");

std::unique_ptr<QObject> key(const ScreenContext& screen)
{
    return std::make_unique<GrantController>(screen.providers.wallets(), screen.router);
}

std::unique_ptr<QObject> confirm(const ScreenContext& screen)
{
    // The route declares this field needed, so resolution refuses to open the page without it
    // before this factory runs.
    return std::make_unique<GrantConfirmController>(screen.providers, screen.router, screen.text(granteeField));
}

std::unique_ptr<QObject> result(const ScreenContext& screen)
{
    // Done returns to the hub; another try to the key entry with the key still typed.
    using Exit = TxResultController::Exit;
    return std::make_unique<TxResultController>(TxOutcome::openedWith(screen),
        TxResultController::Headings {
            .success = QStringLiteral("Permissions Granted!"), .failure = QStringLiteral("Grant Failed") },
        Exit { Exit::Way::back, paths::miners }, Exit { Exit::Way::back, keyPath }, screen.providers.nodeManager(),
        screen.providers.txTracker(), screen.router);
}

} // namespace

std::vector<Route> routes()
{
    const QString folder = QStringLiteral("miners/grant");
    // The key entry's parent is the hub and the confirmation's is the key entry; the result page
    // names no parent.
    return {
        { .path = keyPath, .screen = "GrantScreen", .folder = folder, .controller = key, .parent = paths::miners },
        { .path = confirmPath,
            .screen = "GrantConfirmScreen",
            .folder = folder,
            .extraShape = ExtraShape::map,
            .fields = { ExtraField::needed(granteeField) },
            .controller = confirm,
            .parent = keyPath },
        { .path = resultPath,
            .screen = "GrantResultScreen",
            .folder = folder,
            .extraShape = ExtraShape::map,
            .fields = TxOutcome::routeFields(),
            .controller = result },
    };
}

} // namespace tesku::grant
