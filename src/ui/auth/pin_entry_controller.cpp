/*
 * Runs the PIN screen. edit reduces the field to digits and, at the sixth, starts submit detached.
 * submit goes to verify or to the change steps; both check through checkPin, and a wrong PIN goes
 * to reportFailure, which sends the user to onboarding after a wipe or shows the failure and
 * starts a one-second countdown. Each coroutine rechecks a QPointer after every await, and m_left
 * stops work once back closed the screen. Store exceptions end in showStoreFailure, and every
 * visible change is signalled through changed.
 */
#include "ui/auth/pin_entry_controller.h"

#include "async/detached.h"
#include "state/wallets_notifier.h"
#include "storage/auth_service.h"
#include "ui/nav/paths.h"
#include "ui/nav/router.h"
#include "ui/widgets/one_shot_timers.h"

#include <QPointer>

#include <algorithm>

namespace tesku {

namespace {

// Each tick rereads the service's remaining seconds rather than counting down on its own.
constexpr std::chrono::seconds cooldownTick { 1 };

QString digitsOf(const QString& text)
{
    QString digits;
    for (const QChar character : text) {
        if (character >= u'0' && character <= u'9') {
            digits.append(character);
        }
    }
    // Non-digits are dropped before the cut: "12a34567" becomes "1234567", then its first
    // pinLength digits, "123456" when pinLength is six.
    return digits.left(AuthService::pinLength);
}

} // namespace

PinEntryController::PinEntryController(PinMode mode, AuthService& auth, SecureStorageService& storage,
    WalletsNotifier& wallets, Router& router, QObject* parent)
    : PinEntryController(mode, auth, storage, wallets, router, eventLoopTimers(), parent)
{
}

PinEntryController::PinEntryController(PinMode mode, AuthService& auth, SecureStorageService& storage,
    WalletsNotifier& wallets, Router& router, std::shared_ptr<OneShotTimers> timers, QObject* parent)
    : QObject(parent)
    , m_mode(mode)
    , m_auth(auth)
    , m_storage(storage)
    , m_wallets(wallets)
    , m_router(router)
    , m_timers(std::move(timers))
{
}

QString PinEntryController::title() const
{
    if (m_mode != PinMode::change) {
        return QStringLiteral("Enter PIN");
    }
    switch (m_changeStep) {
    case ChangeStep::currentPin:
        return QStringLiteral("Enter Current PIN");
    case ChangeStep::newPin:
        return QStringLiteral("Enter New PIN");
    case ChangeStep::confirmNewPin:
        break;
    }
    return QStringLiteral("Confirm New PIN");
}

void PinEntryController::edit(const QString& text)
{
    if (m_busy) {
        // One check at a time: digits typed meanwhile would start another before this one counts.
        Q_EMIT changed();
        return;
    }
    const QString digits = digitsOf(text);
    if (digits == m_pin) {
        // Letters typed into the field change nothing, not even the error.
        return;
    }
    m_pin = digits;
    m_error.clear();
    m_showingCooldown = false;
    Q_EMIT changed();
    // Only a full PIN starts a check. Retyping the same full PIN equals m_pin and returns above,
    // so no second check starts.
    if (m_pin.size() == AuthService::pinLength) {
        startDetached(this, submit(m_pin), [this](const std::exception& failure) { showStoreFailure(failure); });
    }
}

void PinEntryController::back()
{
    // m_left makes a second back do nothing, so the router is popped at most once.
    if (canGoBack() && !m_left) {
        m_left = true;
        m_router.pop(false);
    }
}

void PinEntryController::opened()
{
    if (m_mode == PinMode::login) {
        startDetached(
            this, unlockWithBiometrics(), [this](const std::exception& failure) { showStoreFailure(failure); });
    }
}

QCoro::Task<> PinEntryController::submit(QString digits)
{
    if (m_mode == PinMode::change) {
        co_await changeStep(std::move(digits));
    } else {
        co_await verify(std::move(digits));
    }
}

QCoro::Task<> PinEntryController::unlockWithBiometrics()
{
    // The pointer becomes null if the controller is deleted during an await. Every member access
    // after an await is behind this check.
    const QPointer<PinEntryController> alive(this);
    const bool enabled = co_await m_storage.isBiometricEnabled();
    if (!alive || !enabled) {
        co_return;
    }
    const bool passed = co_await m_auth.authenticateBiometric();
    if (alive && passed) {
        unlocked();
    }
}

void PinEntryController::unlocked()
{
    m_wallets.startAddressCheck();
    m_router.go(paths::home);
}

QCoro::Task<> PinEntryController::verify(QString digits)
{
    // checkPin has already reported a wrong PIN. Here only a right one acts: login goes home, and
    // verify pops with true.
    const bool right = co_await checkPin(std::move(digits));
    if (!right) {
        co_return;
    }
    if (m_mode == PinMode::login) {
        unlocked();
    } else {
        m_router.pop(true);
    }
}

QCoro::Task<> PinEntryController::changeStep(QString digits)
{
    switch (m_changeStep) {
    case ChangeStep::currentPin: {
        const bool right = co_await checkPin(digits);
        if (right) {
            // Kept only once verified, for the changePin call at the end.
            m_currentPin = std::move(digits);
            enterStep(ChangeStep::newPin);
        }
        break;
    }
    case ChangeStep::newPin:
        // The new PIN is not checked here; it only has to match the confirmation.
        m_newPin = std::move(digits);
        enterStep(ChangeStep::confirmNewPin);
        break;
    case ChangeStep::confirmNewPin:
        co_await confirmNewPin(std::move(digits));
        break;
    }
}

QCoro::Task<> PinEntryController::confirmNewPin(QString digits)
{
    // The new PIN is typed hidden: a slip typed once would lock its owner out, and with the
    // wipe on, five tries would erase every wallet.
    if (digits != m_newPin) {
        // A mismatch drops the first entry and goes back to the new-PIN step, while m_currentPin
        // stays verified.
        m_newPin.clear();
        enterStep(ChangeStep::newPin, QStringLiteral("PINs do not match. Try again."));
        co_return;
    }
    const QPointer<PinEntryController> alive(this);
    setBusy(true);
    const bool changed = co_await m_auth.changePin(m_currentPin, std::move(digits));
    // The pop carries whether the service accepted the change. If the screen was left meanwhile,
    // nothing is popped.
    if (alive && !m_left) {
        setBusy(false);
        m_router.pop(changed);
    }
}

void PinEntryController::enterStep(ChangeStep step, QString error)
{
    m_changeStep = step;
    m_pin.clear();
    m_error = std::move(error);
    m_showingCooldown = false;
    Q_EMIT changed();
}

QCoro::Task<bool> PinEntryController::checkPin(QString digits)
{
    const QPointer<PinEntryController> alive(this);
    // While busy, edit refuses new digits, so only one check runs at a time.
    setBusy(true);
    const bool right = co_await m_auth.verifyPin(std::move(digits));
    if (!alive) {
        co_return false;
    }
    setBusy(false);
    if (m_left) {
        // The page was left meanwhile: acting now would close whatever lies below it.
        co_return false;
    }
    if (!right) {
        // It is awaited before returning false, so the caller resumes only after the failure is
        // shown or the route has changed.
        co_await reportFailure();
    }
    co_return right;
}

QCoro::Task<> PinEntryController::reportFailure()
{
    const QPointer<PinEntryController> alive(this);
    const bool pinSet = co_await m_auth.isPinSet();
    if (!alive) {
        co_return;
    }
    if (!pinSet) {
        // The fifth wrong PIN erased everything: the list is empty now, and so is the wallet.
        m_wallets.load();
        m_router.go(paths::onboarding);
        co_return;
    }
    m_pin.clear();
    m_error = failureText();
    // The cool-down decides which text failureText gives and whether the countdown starts.
    m_showingCooldown = coolingDown();
    Q_EMIT changed();
    if (m_showingCooldown) {
        scheduleCooldownTick();
    }
}

void PinEntryController::scheduleCooldownTick()
{
    // A tick already pending also covers this failure, so two timers never run at once.
    if (m_cooldownTickDue) {
        return;
    }
    m_cooldownTickDue = true;
    m_timers->start(cooldownTick, this, [this] { countDownCooldown(); });
}

void PinEntryController::countDownCooldown()
{
    m_cooldownTickDue = false;
    // New digits, a new step or a store failure cleared the flag, so the countdown stops and the
    // line is left as it is.
    if (!m_showingCooldown) {
        return;
    }
    m_showingCooldown = coolingDown();
    if (m_showingCooldown) {
        m_error = failureText();
        scheduleCooldownTick();
    } else {
        // The wait is over: the field takes a PIN again, and a stale "Wait 0s." would say otherwise.
        m_error.clear();
    }
    Q_EMIT changed();
}

bool PinEntryController::coolingDown() const
{
    // Zero seconds left counts as over, so the last tick clears the line instead of showing a wait
    // of 0s.
    return m_auth.remainingCooldownSeconds() >= 1;
}

QString PinEntryController::failureText() const
{
    const int seconds = m_auth.remainingCooldownSeconds();
    if (seconds >= 1) {
        return QStringLiteral("Too many attempts. Wait %1s.").arg(seconds);
    }
    // With maxFailedAttempts at five and two failures recorded, this reads "Wrong PIN. 3 attempts
    // remaining."
    return QStringLiteral("Wrong PIN. %1 attempts remaining.")
        .arg(AuthService::maxFailedAttempts - m_auth.failedAttempts());
}

void PinEntryController::showStoreFailure(const std::exception& failure)
{
    // In the confirm step, the failing call is the save through changePin. In every other step,
    // login and verify included, it is a read.
    const QString doing = m_changeStep == ChangeStep::confirmNewPin ? QStringLiteral("Could not save the new PIN: ")
                                                                    : QStringLiteral("Could not read the keyring: ");
    m_pin.clear();
    m_error = doing + QString::fromUtf8(failure.what());
    m_showingCooldown = false;
    // setBusy comes last: it emits changed for the cleared field and the new error, and it clears
    // busy so edit takes digits again.
    setBusy(false);
}

void PinEntryController::setBusy(bool busy)
{
    m_busy = busy;
    Q_EMIT changed();
}

} // namespace tesku
