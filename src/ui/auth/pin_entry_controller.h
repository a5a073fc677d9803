#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <exception>
#include <memory>

namespace tesku {

/// The three uses of the PIN entry screen.
enum class PinMode { login, verify, change };

class AuthService;
class OneShotTimers;
class Router;
class SecureStorageService;
class WalletsNotifier;

/// The PIN screen's state and flow in its three modes: unlocking (with the fingerprint when
/// it is switched on), confirming a sensitive action, and changing the PIN. The attempt
/// counting, the cool-down and the wipe are the PIN service's; this reports them.
class PinEntryController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes each screen's controller")
    /// @brief "Enter PIN", or in the change mode "Enter Current PIN", "Enter New PIN", then
    /// "Confirm New PIN".
    Q_PROPERTY(QString title READ title NOTIFY changed)
    /// @brief The digits typed so far, at most six.
    Q_PROPERTY(QString pin READ pin NOTIFY changed)
    /// @brief The failure to show under the field; empty for none.
    Q_PROPERTY(QString error READ error NOTIFY changed)
    /// @brief True while a PIN is being checked.
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    /// @brief False at login, which has no way back.
    Q_PROPERTY(bool canGoBack READ canGoBack CONSTANT)

public:
    PinEntryController(PinMode mode, AuthService& auth, SecureStorageService& storage, WalletsNotifier& wallets,
        Router& router, QObject* parent = nullptr);
    /// With `timers` for the cool-down's countdown: tests fire them instead of waiting.
    PinEntryController(PinMode mode, AuthService& auth, SecureStorageService& storage, WalletsNotifier& wallets,
        Router& router, std::shared_ptr<OneShotTimers> timers, QObject* parent = nullptr);

    [[nodiscard]] PinMode mode() const noexcept { return m_mode; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] const QString& pin() const noexcept { return m_pin; }
    [[nodiscard]] const QString& error() const noexcept { return m_error; }
    [[nodiscard]] bool busy() const noexcept { return m_busy; }
    [[nodiscard]] bool canGoBack() const noexcept { return m_mode != PinMode::login; }

    /// The field's text as the user left it: only its digits count, at most six; the sixth
    /// starts the check. Refused while a check runs.
    Q_INVOKABLE void edit(const QString& text);
    /// Closes the screen with false (verify and change modes only); a check still running then
    /// ends without acting.
    Q_INVOKABLE void back();
    /// At login with the fingerprint switched on, asks for it once.
    Q_INVOKABLE void opened();

    /// The check started by the sixth digit; tests await it.
    [[nodiscard]] QCoro::Task<> submit(QString digits);
    [[nodiscard]] QCoro::Task<> unlockWithBiometrics();

Q_SIGNALS:
    /// @brief Any of the screen's values changed.
    void changed();

private:
    [[nodiscard]] QCoro::Task<> verify(QString digits);
    /// Leaves the login for the wallets, whose addresses are checked from here on.
    void unlocked();
    /// The steps of the change mode, one PIN each.
    enum class ChangeStep { currentPin, newPin, confirmNewPin };

    [[nodiscard]] QCoro::Task<> changeStep(QString digits);
    [[nodiscard]] QCoro::Task<> confirmNewPin(QString digits);
    /// Shows the next step with an empty field and `error` under it.
    void enterStep(ChangeStep step, QString error = {});
    /// True for the right PIN while the screen is still shown; a wrong one is reported here.
    [[nodiscard]] QCoro::Task<bool> checkPin(QString digits);
    /// After a wrong PIN: the failure text, or, when the wipe has erased the PIN, onboarding.
    [[nodiscard]] QCoro::Task<> reportFailure();
    [[nodiscard]] bool coolingDown() const;
    [[nodiscard]] QString failureText() const;
    /// While a cool-down runs, says its seconds left under the field, one less each second,
    /// and clears the line when it ends. Stops once anything else replaced the line.
    void countDownCooldown();
    void scheduleCooldownTick();
    /// The keyring could not be read or written: says so under the field and takes the next PIN.
    void showStoreFailure(const std::exception& failure);
    void setBusy(bool busy);

    PinMode m_mode;
    AuthService& m_auth;
    SecureStorageService& m_storage;
    WalletsNotifier& m_wallets;
    Router& m_router;
    std::shared_ptr<OneShotTimers> m_timers;
    QString m_pin;
    QString m_error;
    bool m_busy = false;
    /// True while the line under the field tells the cool-down.
    bool m_showingCooldown = false;
    /// True while a tick of the countdown is due: a second failure must not start another.
    bool m_cooldownTickDue = false;
    /// True once back() closed the screen.
    bool m_left = false;
    ChangeStep m_changeStep = ChangeStep::currentPin;
    QString m_currentPin;
    QString m_newPin;
};

} // namespace tesku
