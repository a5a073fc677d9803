/*
 * Declares the send flow's three routes and the factory that builds each screen's controller from
 * the screen context. The form is built from the wallets and the active wallet's balance. The
 * confirmation reads the recipient and amount from the route's map of extras, which its field list
 * marks as needed. The result route builds the shared transaction-result controller from the
 * outcome fields. The form and the confirmation name home as their parent; the result route names
 * none.
 */
#include "ui/send/send_routes.h"

#include "state/providers.h"
#include "ui/nav/paths.h"
#include "ui/send/confirm_send_controller.h"
#include "ui/send/send_controller.h"
#include "ui/signing/tx_result_controller.h"
#include "ui/widgets/spendable_balance.h"

namespace tesku::send {

namespace {

// Both the confirmation route's needed fields and confirmSend's reads use these constants, which
// keeps them on the same keys.
const QString toAddressField = QStringLiteral("toAddress");
const QString amountField = QStringLiteral("amountNtesku");

std::unique_ptr<QObject> sendForm(const ScreenContext& screen)
{
    Providers& providers = screen.providers;
    return std::make_unique<SendController>(providers.wallets(), activeBalance(providers), screen.router);
}

// The route's field list marks both keys as needed, so these reads expect both entries in the
// extras map.
std::unique_ptr<QObject> confirmSend(const ScreenContext& screen)
{
    return std::make_unique<ConfirmSendController>(
        screen.text(toAddressField), screen.text(amountField), screen.providers, screen.router);
}

std::unique_ptr<QObject> sendResult(const ScreenContext& screen)
{
    // A transfer ends on a fresh home; another try starts on an empty form.
    using Exit = TxResultController::Exit;
    // The outcome is read from the route's extras, which the result route declares through
    // TxOutcome::routeFields, so the two must stay in step.
    return std::make_unique<TxResultController>(TxOutcome::openedWith(screen),
        TxResultController::Headings {
            .success = QStringLiteral("Transaction Sent!"), .failure = QStringLiteral("Transaction Failed") },
        Exit { Exit::Way::startOver, paths::home }, Exit { Exit::Way::startOver, paths::send },
        screen.providers.nodeManager(), screen.providers.txTracker(), screen.router);
}

} // namespace

std::vector<Route> routes()
{
    return {
        { .path = paths::send,
            .screen = "SendScreen",
            .folder = "send",
            .controller = sendForm,
            .parent = paths::home },
        { .path = confirmPath,
            .screen = "ConfirmSendScreen",
            .folder = "send",
            .extraShape = ExtraShape::map,
            .fields = { ExtraField::needed(toAddressField), ExtraField::needed(amountField) },
            .controller = confirmSend,
            .parent = paths::home },
        { .path = resultPath,
            .screen = "SendResultScreen",
            .folder = "send",
            .extraShape = ExtraShape::map,
            .fields = TxOutcome::routeFields(),
            .controller = sendResult },
    };
}

} // namespace tesku::send
