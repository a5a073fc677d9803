#pragma once

#include "state/providers.h"
#include "ui/app/app_initializer.h"
#include "ui/app/startup.h"
#include "ui/nav/router.h"

#include <QQmlApplicationEngine>

namespace tesku {

/// The running wallet: the shared state over the stores start-up opened, the router, the
/// main window, and the root's start-up loads and lock on return.
class TeskuWalletApp {
public:
    TeskuWalletApp(OpenedStores stores, ProvidersConfig config);

    /// Shows the main window on the initial route and starts the loads after its first frame.
    /// Throws Error when the window cannot be made.
    void show();

    [[nodiscard]] Providers& providers() noexcept { return m_providers; }
    [[nodiscard]] Router& router() noexcept { return m_router; }
    [[nodiscard]] AppInitializer& initializer() noexcept { return m_initializer; }
    [[nodiscard]] QQmlApplicationEngine& engine() noexcept { return m_engine; }

private:
    [[nodiscard]] static ProvidersConfig withStores(const OpenedStores& stores, ProvidersConfig config);

    std::shared_ptr<InstanceLock> m_instanceLock;
    QString m_initialRoute;
    Providers m_providers;
    Router m_router;
    AppInitializer m_initializer;
    // Last, so the window goes before the objects it binds to.
    QQmlApplicationEngine m_engine;
};

} // namespace tesku
