#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

namespace tesku {

class AuthService;
class Router;
class SecureStorageService;
class WalletsNotifier;

/// The last step of adding a wallet: a new PIN typed twice on the pad (or none when one is
/// set already), then the wallet stored, the fingerprint offered, and home.
class SetPinController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes each screen's controller")
    /// @brief "Create a 6-digit PIN", or "Confirm your PIN" in the second step.
    Q_PROPERTY(QString heading READ heading NOTIFY changed)
    /// @brief How many digits are typed, 0 to 6.
    Q_PROPERTY(int digitCount READ digitCount NOTIFY changed)
    /// @brief The failure to show; empty for none.
    Q_PROPERTY(QString error READ error NOTIFY changed)
    /// @brief True while the wallet is being stored: only a progress indicator shows.
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    /// @brief True while the screen waits for the user's answer to the fingerprint offer.
    Q_PROPERTY(bool offeringBiometrics READ offeringBiometrics NOTIFY changed)
    /// @brief How many digits a PIN has.
    Q_PROPERTY(int pinLength READ pinLength CONSTANT)

public:
    SetPinController(AuthService& auth, SecureStorageService& storage, WalletsNotifier& wallets, Router& router,
        QString mnemonic, QString name, QObject* parent = nullptr);

    [[nodiscard]] QString heading() const;
    [[nodiscard]] int digitCount() const noexcept { return static_cast<int>(m_digits.size()); }
    [[nodiscard]] const QString& error() const noexcept { return m_error; }
    [[nodiscard]] bool busy() const noexcept { return m_busy; }
    [[nodiscard]] bool offeringBiometrics() const noexcept { return m_offeringBiometrics; }
    [[nodiscard]] static int pinLength() noexcept;

    /// With a PIN set already, adds the wallet at once without the pad.
    Q_INVOKABLE void opened();
    Q_INVOKABLE void pressDigit(int digit);
    Q_INVOKABLE void pressBackspace();
    /// The user's answer to the fingerprint offer; closing the offer counts as no.
    Q_INVOKABLE void answerBiometricOffer(bool enable);
    Q_INVOKABLE void back();

    /// What opened() starts; tests await it. Throws what the stores throw: opened() shows it.
    [[nodiscard]] QCoro::Task<> addWhenPinSet();
    /// What the sixth digit of the second entry starts; tests await it. Throws what the stores
    /// throw: the second entry shows it.
    [[nodiscard]] QCoro::Task<> createPinAndAdd(QString pin);

Q_SIGNALS:
    /// @brief Any of the screen's values changed.
    void changed();
    /// @brief The user answered the fingerprint offer.
    void biometricOfferAnswered(bool enable);

private:
    void entryComplete();
    void fail(const std::exception& failure);
    void setBusy(bool busy);

    AuthService& m_auth;
    SecureStorageService& m_storage;
    WalletsNotifier& m_wallets;
    Router& m_router;
    QString m_mnemonic;
    QString m_name;
    QString m_digits;
    std::optional<QString> m_firstPin;
    QString m_error;
    bool m_busy = false;
    bool m_offeringBiometrics = false;
};

} // namespace tesku
