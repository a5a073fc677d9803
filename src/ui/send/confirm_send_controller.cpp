/*
 * Holds a transfer's recipient and amount, takes the sender from the active wallet at the moment
 * it is needed, and sends through SigningStep, which runs send() once the owner's presence is
 * confirmed. confirm() first asks TxTracker whether the same transfer is still waiting and, if so,
 * only emits identicalWaiting so the screen can ask before confirmAnother(). send() hands the
 * request to SendNotifier and, if the controller is alive and the confirm screen is still current,
 * opens the result screen with the outcome. Wallet, send-state and signing changes are forwarded
 * as changed.
 */
#include "ui/send/confirm_send_controller.h"

#include "state/providers.h"
#include "state/send_notifier.h"
#include "state/tx_tracker.h"
#include "state/wallets_notifier.h"
#include "ui/nav/router.h"
#include "ui/send/send_routes.h"
#include "ui/widgets/tx_outcome.h"

#include <QPointer>

namespace tesku {

ConfirmSendController::ConfirmSendController(
    QString toAddress, QString amountNtesku, Providers& providers, Router& router, QObject* parent)
    : QObject(parent)
    , m_toAddress(std::move(toAddress))
    , m_amountNtesku(std::move(amountNtesku))
    , m_wallets(providers.wallets())
    , m_send(providers.send())
    , m_tracker(providers.txTracker())
    , m_router(router)
    , m_signing(
          providers, router, [this] { return fromAddress(); }, this)
{
    connect(&m_wallets, &WalletsNotifier::activeWalletChanged, this, &ConfirmSendController::changed);
    connect(&m_send, &SendNotifier::valueChanged, this, &ConfirmSendController::changed);
    connect(&m_signing, &SigningStep::changed, this, &ConfirmSendController::changed);
    connect(&m_signing, &SigningStep::failed, this, &ConfirmSendController::failed);
}

QString ConfirmSendController::fromAddress() const
{
    const std::optional<WalletModel>& active = m_wallets.activeWallet();
    return active ? active->address() : QString();
}

bool ConfirmSendController::sending() const
{
    const SendState status = m_send.value().status();
    // Both signing and broadcasting count as a send in flight.
    return status == SendState::signing || status == SendState::broadcasting;
}

void ConfirmSendController::confirm()
{
    // Two transfers are identical when sender, recipient and amount all match.
    const Transfer transfer { .fromAddress = fromAddress(), .toAddress = m_toAddress, .amountNtesku = m_amountNtesku };
    if (m_tracker.isWaiting(transfer)) {
        Q_EMIT identicalWaiting();
        return;
    }
    confirmAnother();
}

void ConfirmSendController::confirmAnother()
{
    // A second press while a send is in flight does not start another.
    if (!sending()) {
        m_signing.start([this] { return send(); });
    }
}

void ConfirmSendController::back()
{
    m_router.back();
}

QCoro::Task<> ConfirmSendController::confirmAndSend()
{
    // Runs the same signing and send as confirmAnother but returns the task and skips the
    // identical-transfer check.
    return m_signing.run([this] { return send(); });
}

QCoro::Task<> ConfirmSendController::send()
{
    const std::optional<WalletModel> wallet = m_wallets.activeWallet();
    // Without an active wallet nothing is sent and no result screen opens.
    if (!wallet) {
        co_return;
    }
    const QPointer<ConfirmSendController> alive(this);
    // The wallet is copied at the start, so a wallet switch during the send does not change the
    // request.
    SendRequest request { .walletId = wallet->id(),
        .fromAddress = wallet->address(),
        .toAddress = m_toAddress,
        .amountNtesku = m_amountNtesku };
    QCoro::Task<SendResult> sending = m_send.send(std::move(request));
    const SendResult outcome = co_await std::move(sending);
    // The user may have left the screen while the transfer ran: then nobody waits for the outcome here.
    if (!alive || m_router.currentPath() != send::confirmPath) {
        co_return;
    }
    // Absent txhash or error become "", which the result route accepts for its optional fields.
    const TxOutcome::Verdict verdict { .success = outcome.status() == SendState::success,
        .unconfirmed = outcome.status() == SendState::unconfirmed,
        .txhash = outcome.txhash().value_or(QString()),
        .error = outcome.error().value_or(QString()) };
    m_router.show(send::resultPath, TxOutcome::routeExtra(verdict));
}

} // namespace tesku
