/*
 * Builds the route table for the collateral screens and the factories that make each screen's
 * controller from the ScreenContext's providers and router. The deposit and withdraw paths share
 * one amount screen and controller class, told apart only by the flag their factory captures. The
 * confirm and result routes take map-shaped extras. Their declared fields match the keys that
 * confirm() and result() read back through ScreenContext. The result screen's exits lead back to
 * the overview when done, or to the amount path the operation came from for another try.
 */
#include "ui/miners/collateral/collateral_routes.h"

#include "state/providers.h"
#include "ui/miners/collateral/collateral_amount_controller.h"
#include "ui/miners/collateral/collateral_confirm_controller.h"
#include "ui/miners/collateral/collateral_controller.h"
#include "ui/nav/paths.h"
#include "ui/signing/tx_result_controller.h"

namespace tesku::collateral {

namespace {

// These keys link the fields the confirm and result routes declare to the values confirm() and
// result() read, so a renamed key must change on both sides.
const QString amountField = QStringLiteral("amountNtesku");
const QString isDepositField = QStringLiteral("isDeposit");

std::unique_ptr<QObject> overview(const ScreenContext& screen)
{
    return std::make_unique<CollateralController>(screen.providers, screen.router);
}

// Returns a factory rather than being one, so the same controller class can serve both amount
// paths; the flag is captured by value in the lambda.
ControllerFactory amount(bool isDeposit)
{
    return [isDeposit](const ScreenContext& screen) {
        return std::make_unique<CollateralAmountController>(isDeposit, screen.providers, screen.router);
    };
}

std::unique_ptr<QObject> confirm(const ScreenContext& screen)
{
    // The amount travels as text and the direction as a flag, both read from the route's map
    // extras declared in routes().
    return std::make_unique<CollateralConfirmController>(
        screen.text(amountField), screen.flag(isDepositField), screen.providers, screen.router);
}

std::unique_ptr<QObject> result(const ScreenContext& screen)
{
    // Done returns to the overview; another try to the amount as it was entered.
    using Exit = TxResultController::Exit;
    // The same flag picks both the headings and the path of the retry exit, so they always agree.
    const bool isDeposit = screen.flag(isDepositField);
    // For a withdrawal this gives the headings "Withdrawal Successful!" and "Withdrawal Failed".
    const QString operation = isDeposit ? QStringLiteral("Deposit") : QStringLiteral("Withdrawal");
    return std::make_unique<TxResultController>(TxOutcome::openedWith(screen),
        TxResultController::Headings {
            .success = operation + QStringLiteral(" Successful!"), .failure = operation + QStringLiteral(" Failed") },
        Exit { Exit::Way::back, overviewPath }, Exit { Exit::Way::back, isDeposit ? depositPath : withdrawPath },
        screen.providers.nodeManager(), screen.providers.txTracker(), screen.router);
}

// The result route needs TxOutcome's own fields plus the deposit flag, since result() cannot pick
// its headings or retry path without it.
std::vector<ExtraField> resultFields()
{
    std::vector<ExtraField> fields = TxOutcome::routeFields();
    fields.push_back(ExtraField::needed(isDepositField, ExtraField::Type::flag));
    return fields;
}

} // namespace

// Only the confirm and result routes declare extras; the others are reached without any. The
// result route is the only one listed without a parent.
std::vector<Route> routes()
{
    const QString folder = QStringLiteral("miners/collateral");
    return {
        { .path = overviewPath,
            .screen = "CollateralScreen",
            .folder = folder,
            .controller = overview,
            .parent = paths::miners },
        { .path = depositPath,
            .screen = "CollateralAmountScreen",
            .folder = folder,
            .controller = amount(/*isDeposit=*/true),
            .parent = overviewPath },
        { .path = withdrawPath,
            .screen = "CollateralAmountScreen",
            .folder = folder,
            .controller = amount(/*isDeposit=*/false),
            .parent = overviewPath },
        { .path = confirmPath,
            .screen = "CollateralConfirmScreen",
            .folder = folder,
            .extraShape = ExtraShape::map,
            .fields = { ExtraField::needed(amountField), ExtraField::needed(isDepositField, ExtraField::Type::flag) },
            .controller = confirm,
            .parent = overviewPath },
        { .path = resultPath,
            .screen = "CollateralResultScreen",
            .folder = folder,
            .extraShape = ExtraShape::map,
            .fields = resultFields(),
            .controller = result },
    };
}

} // namespace tesku::collateral
