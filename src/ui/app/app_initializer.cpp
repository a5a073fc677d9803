/*
 * Drives the start of a run and the lock for the QML application. `start` defers the first loads
 * to the event loop. `watch` ties a window to visibilityChanged, which sends the router to the PIN
 * screen when the window returns. The device check sets the deviceCompromised property that the
 * window reads.
 */
#include "ui/app/app_initializer.h"

#include "state/nodes_notifier.h"
#include "state/wallets_notifier.h"

#include "async/detached.h"
#include "state/providers.h"
#include "ui/nav/paths.h"
#include "ui/nav/router.h"

#include <QPointer>
#include <QTimer>

namespace tesku {

AppInitializer::AppInitializer(QString initialRoute, Providers& providers, Router& router, QObject* parent)
    : QObject(parent)
    , m_initialRoute(std::move(initialRoute))
    , m_providers(providers)
    , m_router(router)
{
}

void AppInitializer::start()
{
    // Not inside the first frame's construction: the first screen is shown before the loads.
    QTimer::singleShot(0, this, [this] {
        m_providers.wallets().load();
        if (m_initialRoute == paths::home) {
            // No PIN to unlock first: the stored addresses are checked right away.
            m_providers.wallets().startAddressCheck();
        }
        m_providers.nodes().load();
        m_providers.resumeTransactions();
        // The check runs without being awaited; a failure is logged and does not stop the other
        // loads.
        startDetached(this, checkDeviceSecurity(), logFailure("Could not check the device's security"));
    });
}

void AppInitializer::watch(QWindow& window)
{
    connect(&window, &QWindow::visibilityChanged, this, &AppInitializer::visibilityChanged);
}

void AppInitializer::visibilityChanged(QWindow::Visibility visibility)
{
    // Hiding only records the flag; the lock waits for the next visibility that is neither
    // minimised nor hidden.
    if (visibility == QWindow::Minimized || visibility == QWindow::Hidden) {
        m_hidden = true;
        return;
    }
    // Visibility changes between shown states, such as windowed to maximised, never lock.
    if (!m_hidden) {
        return;
    }
    m_hidden = false;
    if (m_initialRoute != paths::onboarding) {
        m_router.go(paths::pinLogin);
    }
}

QCoro::Task<> AppInitializer::checkDeviceSecurity()
{
    // The coroutine can resume after the initializer is destroyed. The QPointer is then null, and
    // the member writes and the signal are skipped.
    const QPointer<AppInitializer> alive(this);
    const bool compromised = co_await m_deviceSecurity.isDeviceCompromised();
    if (alive && compromised) {
        m_deviceCompromised = true;
        Q_EMIT deviceCompromisedChanged();
    }
}

} // namespace tesku
