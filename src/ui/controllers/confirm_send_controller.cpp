/*
 * Drives the send confirmation screen. confirm first checks the tracker for the same transfer
 * still waiting, then confirmAnother starts confirmAndSend detached. That awaits confirmPresence
 * and, on success, send hands the request to the send state and opens the result screen. The
 * authenticating flag and the send state's signing or broadcasting status keep a second start from
 * running meanwhile. The wallets, send and signing notifiers all forward to changed, so the screen
 * rereads fromAddress, sending and otherSigning.
 */
#include "ui/controllers/confirm_send_controller.h"

#include "async/detached.h"
#include "state/send_notifier.h"
#include "state/signing_activity.h"
#include "state/tx_tracker.h"
#include "state/wallets_notifier.h"
#include "ui/controllers/confirm_presence.h"
#include "ui/router.h"

#include <QPointer>

namespace tesku {

namespace {

// Compared with the router's current path after the transfer ends, to tell whether this screen
// still shows.
const QString confirmPath = QStringLiteral("/send/confirm");

} // namespace

ConfirmSendController::ConfirmSendController(QString toAddress, QString amountNtesku, WalletsNotifier& wallets,
    SendNotifier& send, const TxTracker& tracker, const SigningActivity& signing, SecureStorageService& storage,
    AuthService& auth, Router& router, QObject* parent)
    : QObject(parent)
    , m_toAddress(std::move(toAddress))
    , m_amountNtesku(std::move(amountNtesku))
    , m_wallets(wallets)
    , m_send(send)
    , m_tracker(tracker)
    , m_signing(signing)
    , m_storage(storage)
    , m_auth(auth)
    , m_router(router)
{
    connect(&m_wallets, &WalletsNotifier::activeWalletChanged, this, &ConfirmSendController::changed);
    connect(&m_send, &SendNotifier::valueChanged, this, &ConfirmSendController::changed);
    connect(&m_signing, &SigningActivity::changed, this, &ConfirmSendController::changed);
}

QString ConfirmSendController::fromAddress() const
{
    const std::optional<WalletModel>& active = m_wallets.activeWallet();
    return active ? active->address() : QString();
}

bool ConfirmSendController::sending() const
{
    // Only the signing and broadcasting stages count as in progress; any other status leaves the
    // button free.
    const SendState status = m_send.value().status();
    return status == SendState::signing || status == SendState::broadcasting;
}

bool ConfirmSendController::otherSigning() const
{
    const QString from = fromAddress();
    // This controller's own send is excluded first, and with no active wallet the empty address
    // never counts as signing.
    return !sending() && !from.isEmpty() && m_signing.isSigning(from);
}

void ConfirmSendController::confirm()
{
    const Transfer transfer { .fromAddress = fromAddress(), .toAddress = m_toAddress, .amountNtesku = m_amountNtesku };
    // A transfer with the same from, to and amount still waiting is not started here;
    // identicalWaiting lets the screen ask, and confirmAnother skips this check.
    if (m_tracker.isWaiting(transfer)) {
        Q_EMIT identicalWaiting();
        return;
    }
    confirmAnother();
}

void ConfirmSendController::confirmAnother()
{
    if (!m_authenticating && !sending() && !otherSigning()) {
        startDetached(this, confirmAndSend(), [this](const std::exception& failure) {
            // Nothing was signed: the button is there to try again.
            setAuthenticating(false);
            Q_EMIT failed(QStringLiteral("Could not read the keyring: ") + QString::fromUtf8(failure.what()));
        });
    }
}

void ConfirmSendController::back()
{
    m_router.back();
}

QCoro::Task<> ConfirmSendController::confirmAndSend()
{
    // The controller can be destroyed while the PIN screen is up; the guard then reads null and no
    // member may be touched.
    const QPointer<ConfirmSendController> alive(this);
    setAuthenticating(true);
    const bool confirmed = co_await confirmPresence(m_storage, m_auth, m_router);
    if (!alive) {
        co_return;
    }
    setAuthenticating(false);
    if (confirmed) {
        co_await send();
    }
}

QCoro::Task<> ConfirmSendController::send()
{
    const std::optional<WalletModel> wallet = m_wallets.activeWallet();
    if (!wallet) {
        co_return;
    }
    const QPointer<ConfirmSendController> alive(this);
    SendRequest request { .walletId = wallet->id(),
        .fromAddress = wallet->address(),
        .toAddress = m_toAddress,
        .amountNtesku = m_amountNtesku };
    QCoro::Task<SendResult> sending = m_send.send(std::move(request));
    const SendResult outcome = co_await std::move(sending);
    // The user may have left the screen while the transfer ran: then nobody waits for the outcome here.
    if (!alive || m_router.currentPath() != confirmPath) {
        co_return;
    }
    m_router.show(QStringLiteral("/send/result"),
        QVariantMap { { QStringLiteral("success"), outcome.status() == SendState::success },
            { QStringLiteral("unconfirmed"), outcome.status() == SendState::unconfirmed },
            { QStringLiteral("txhash"), outcome.txhash().value_or(QString()) },
            { QStringLiteral("error"), outcome.error().value_or(QString()) } });
}

void ConfirmSendController::setAuthenticating(bool authenticating)
{
    m_authenticating = authenticating;
    Q_EMIT changed();
}

} // namespace tesku
