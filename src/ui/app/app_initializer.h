#pragma once

#include "storage/device_security_service.h"

#include <QObject>
#include <QString>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

namespace tesku {

class Providers;
class Router;

/// The root of a run: loads the wallets and nodes right after the first screen is up, asks
/// whether the device is compromised, and locks the wallet with the PIN screen when its
/// window comes back after being hidden (never in a run that began on onboarding).
class AppInitializer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the initializer")
    /// @brief True once the device was found compromised; the window then shows its warning.
    Q_PROPERTY(bool deviceCompromised READ deviceCompromised NOTIFY deviceCompromisedChanged)

public:
    AppInitializer(QString initialRoute, Providers& providers, Router& router, QObject* parent = nullptr);

    [[nodiscard]] const QString& initialRoute() const noexcept { return m_initialRoute; }
    [[nodiscard]] bool deviceCompromised() const noexcept { return m_deviceCompromised; }
    [[nodiscard]] bool isHidden() const noexcept { return m_hidden; }

    /// Schedules the start-up loads to run right after the current step of the event loop.
    void start();
    /// Follows `window`'s visibility for the lock on return.
    void watch(QWindow& window);
    /// A minimised or hidden window sets the hidden flag; showing it again afterwards locks.
    void visibilityChanged(QWindow::Visibility visibility);

Q_SIGNALS:
    /// @brief The device check found the device compromised.
    void deviceCompromisedChanged();

private:
    [[nodiscard]] QCoro::Task<> checkDeviceSecurity();

    QString m_initialRoute;
    Providers& m_providers;
    Router& m_router;
    DeviceSecurityService m_deviceSecurity;
    bool m_hidden = false;
    bool m_deviceCompromised = false;
};

} // namespace tesku
