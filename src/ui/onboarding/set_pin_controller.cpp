/*
 * Drives the PIN pad that ends adding a wallet. Typed digits collect in m_digits until
 * AuthService::pinLength; the first full entry is held in m_firstPin, and a matching second entry
 * starts createPinAndAdd, which creates the PIN, imports the wallet from m_name and m_mnemonic,
 * may offer biometrics, then goes home. When opened() finds a PIN already set, addWhenPinSet
 * imports at once without the pad. Both coroutines run detached with fail() as their error path,
 * and every state change emits changed() so the screen rereads all its properties.
 */
#include "ui/onboarding/set_pin_controller.h"

#include "async/detached.h"
#include "state/failure_text.h"
#include "state/wallets_notifier.h"
#include "storage/auth_service.h"
#include "storage/secret_text.h"
#include "storage/secure_storage_service.h"
#include "ui/nav/paths.h"
#include "ui/nav/router.h"

#include <QPointer>

#include <qcoro/qcorosignal.h>

namespace tesku {

SetPinController::SetPinController(AuthService& auth, SecureStorageService& storage, WalletsNotifier& wallets,
    Router& router, QString mnemonic, QString name, QObject* parent)
    : QObject(parent)
    , m_auth(auth)
    , m_storage(storage)
    , m_wallets(wallets)
    , m_router(router)
    , m_mnemonic(std::move(mnemonic))
    , m_name(std::move(name))
{
}

QString SetPinController::heading() const
{
    // m_firstPin holds a value only between a completed first entry and the second, so its
    // presence selects the confirm text.
    return m_firstPin ? QStringLiteral("Confirm your PIN") : QStringLiteral("Create a 6-digit PIN");
}

int SetPinController::pinLength() noexcept
{
    return AuthService::pinLength;
}

void SetPinController::opened()
{
    // A failure thrown anywhere in the task reaches fail(), which clears busy and shows the
    // message on this screen.
    startDetached(this, addWhenPinSet(), [this](const std::exception& failure) { fail(failure); });
}

void SetPinController::pressDigit(int digit)
{
    // Presses during storing, digits outside 0–9 and presses past a full entry are ignored, so
    // m_digits holds only '0'–'9' and never exceeds pinLength.
    if (m_busy || digit < 0 || digit > 9 || m_digits.size() >= AuthService::pinLength) {
        return;
    }
    // Digit 7 becomes the character '7'.
    m_digits.append(QChar(u'0' + digit));
    // Typing again hides a previous mismatch or failure message.
    m_error.clear();
    Q_EMIT changed();
    // The press that fills the entry, the sixth when pinLength is 6, completes it.
    if (m_digits.size() == AuthService::pinLength) {
        entryComplete();
    }
}

void SetPinController::pressBackspace()
{
    if (m_busy || m_digits.isEmpty()) {
        return;
    }
    m_digits.chop(1);
    m_error.clear();
    Q_EMIT changed();
}

void SetPinController::answerBiometricOffer(bool enable)
{
    // Only an answer to an open offer counts, so the awaiting coroutine resumes once and later
    // calls do nothing.
    if (m_offeringBiometrics) {
        m_offeringBiometrics = false;
        Q_EMIT changed();
        // This signal is what createPinAndAdd is suspended on; the flag is cleared first so the
        // screen hides the offer.
        Q_EMIT biometricOfferAnswered(enable);
    }
}

void SetPinController::back()
{
    m_router.back();
}

void SetPinController::entryComplete()
{
    // Takes the typed digits and empties the pad for the next entry in one step.
    const QString entered = std::exchange(m_digits, {});
    if (!m_firstPin) {
        m_firstPin = entered;
    } else if (*m_firstPin != entered) {
        // A mismatch drops the first entry too, so the user starts over with both entries.
        m_firstPin.reset();
        m_error = QStringLiteral("PINs do not match. Try again.");
    } else {
        // Only a second entry equal to the first creates the PIN.
        startDetached(this, createPinAndAdd(entered), [this](const std::exception& failure) { fail(failure); });
    }
    Q_EMIT changed();
}

QCoro::Task<> SetPinController::addWhenPinSet()
{
    // The controller may be destroyed while suspended; each resume checks alive before touching
    // members.
    const QPointer<SetPinController> alive(this);
    const bool pinSet = co_await m_auth.isPinSet();
    // Without a PIN the pad stays up for the user to create one.
    if (!alive || !pinSet) {
        co_return;
    }
    // Busy stays on until navigation or fail() resets it.
    setBusy(true);
    QCoro::Task<WalletModel> importing = m_wallets.importWallet(m_name, toSecretString(m_mnemonic));
    co_await std::move(importing);
    if (alive) {
        m_router.go(paths::home);
    }
}

QCoro::Task<> SetPinController::createPinAndAdd(QString pin)
{
    const QPointer<SetPinController> alive(this);
    setBusy(true);
    // The PIN is created before the wallet is stored.
    co_await m_auth.createPin(std::move(pin));
    if (!alive) {
        co_return;
    }
    QCoro::Task<WalletModel> importing = m_wallets.importWallet(m_name, toSecretString(m_mnemonic));
    co_await std::move(importing);
    if (!alive) {
        co_return;
    }
    // Asked only after the wallet is stored.
    const bool offer = co_await m_auth.isBiometricAvailable();
    if (!alive) {
        co_return;
    }
    if (offer) {
        m_offeringBiometrics = true;
        Q_EMIT changed();
        // Waits here until answerBiometricOffer emits the user's answer.
        const bool enable = co_await qCoro(this, &SetPinController::biometricOfferAnswered);
        if (enable) {
            co_await m_storage.setBiometricEnabled(true);
        }
        if (!alive) {
            co_return;
        }
    }
    m_router.go(paths::home);
}

void SetPinController::fail(const std::exception& failure)
{
    // Clearing busy lets the pad accept input again after a failure.
    m_busy = false;
    m_error = failureText(failure);
    Q_EMIT changed();
}

void SetPinController::setBusy(bool busy)
{
    m_busy = busy;
    Q_EMIT changed();
}

} // namespace tesku
