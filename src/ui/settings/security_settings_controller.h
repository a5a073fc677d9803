#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

namespace tesku {

class AuthService;
class Router;
class SecureStorageService;

/// The security settings: changing the PIN, the fingerprint switch where fingerprints can be
/// checked, and the wipe after failed PINs.
///
/// The switches take changes only once all three values have been read, and show a new
/// position only once it is stored: a switch never shows a value that is not the stored one.
class SecuritySettingsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes each screen's controller")
    /// @brief The three values have been read: the switches show them and take changes.
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    /// @brief Why the values could not be read; empty when they could or are still being read.
    Q_PROPERTY(QString loadError READ loadError NOTIFY changed)
    /// @brief Fingerprints can be checked here: only then is there a fingerprint switch.
    Q_PROPERTY(bool biometricAvailable READ biometricAvailable NOTIFY changed)
    Q_PROPERTY(bool biometricEnabled READ biometricEnabled NOTIFY changed)
    Q_PROPERTY(bool wipeEnabled READ wipeEnabled NOTIFY changed)
    /// @brief A switch is being changed: the switches wait until it is done.
    Q_PROPERTY(bool saving READ saving NOTIFY changed)

public:
    /// `storage`, `auth` and `router` must outlive the controller.
    SecuritySettingsController(
        SecureStorageService& storage, AuthService& auth, Router& router, QObject* parent = nullptr);

    [[nodiscard]] bool loaded() const noexcept { return m_loaded; }
    [[nodiscard]] const QString& loadError() const noexcept { return m_loadError; }
    [[nodiscard]] bool biometricAvailable() const noexcept { return m_biometricAvailable; }
    [[nodiscard]] bool biometricEnabled() const noexcept { return m_biometricEnabled; }
    [[nodiscard]] bool wipeEnabled() const noexcept { return m_wipeEnabled; }
    [[nodiscard]] bool saving() const noexcept { return m_saving; }

    /// Reads the three values, as the screen opens.
    Q_INVOKABLE void opened();
    /// Opens the PIN change and tells how it ended.
    Q_INVOKABLE void changePin();
    /// Turning on asks for a fingerprint first; a failed scan leaves the switch off.
    Q_INVOKABLE void switchBiometric(bool enabled);
    Q_INVOKABLE void switchWipe(bool enabled);
    Q_INVOKABLE void back();

    /// What opened() starts; tests await it. Throws what the keyring throws.
    [[nodiscard]] QCoro::Task<> load();
    /// What changePin() starts; tests await it.
    [[nodiscard]] QCoro::Task<> changePinAndReport();
    /// What switchBiometric() starts; tests await it. Throws what the keyring throws.
    [[nodiscard]] QCoro::Task<> storeBiometric(bool enabled);
    /// What switchWipe() starts; tests await it. Throws what the keyring throws.
    [[nodiscard]] QCoro::Task<> storeWipe(bool enabled);

Q_SIGNALS:
    /// @brief Any of the screen's values changed.
    void changed();
    /// @brief A short message for the bottom of the window.
    void noticed(const QString& message);

private:
    [[nodiscard]] bool acceptsChanges() const noexcept;
    /// Lets the switches take changes again once `saving` has ended; a failure is said.
    void finishSaving(QCoro::Task<> saving);
    void setSaving(bool saving);

    SecureStorageService& m_storage;
    AuthService& m_auth;
    Router& m_router;
    bool m_loaded = false;
    QString m_loadError;
    bool m_biometricAvailable = false;
    bool m_biometricEnabled = false;
    bool m_wipeEnabled = true;
    bool m_saving = false;
};

} // namespace tesku
