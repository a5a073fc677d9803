/*
 * Assembles the running wallet. The constructor keeps start-up's lock and route, builds Providers
 * over the opened repositories, a Router over the app table and an AppInitializer, then gives the
 * router a factory for page controllers; show loads the window and starts the initializer. Members
 * start in declaration order, so the route and providers exist before the initializer takes them.
 */
#include "ui/app/tesku_wallet_app.h"

#include "core/error.h"
#include "ui/app/app_routes.h"
#include "ui/app/qml_module.h"

#include <QQuickWindow>

namespace tesku {

TeskuWalletApp::TeskuWalletApp(OpenedStores stores, ProvidersConfig config)
    : m_instanceLock(stores.instanceLock)
    , m_initialRoute(stores.initialRoute)
    , m_providers(withStores(stores, std::move(config)))
    , m_router(appRouteTable())
    , m_initializer(m_initialRoute, m_providers, m_router)
{
    // The factory captures this, so it works only while the app lives. A page with no route gets
    // no controller; any other page's route builds its controller from the shared state, the
    // router and that page's arguments.
    m_router.setControllerFactory([this](const Page& page) -> std::unique_ptr<QObject> {
        if (page.route == nullptr) {
            return nullptr;
        }
        return page.route->controller(ScreenContext { m_providers, m_router, page.arguments });
    });
}

ProvidersConfig TeskuWalletApp::withStores(const OpenedStores& stores, ProvidersConfig config)
{
    // The shared state uses the very repositories start-up opened; new ones would be unopened.
    config.walletRepository = stores.walletRepository;
    config.nodeRepository = stores.nodeRepository;
    config.txRecordRepository = stores.txRecordRepository;
    return config;
}

void TeskuWalletApp::show()
{
    QmlModule::loadMainWindow(m_engine, m_router, m_initialRoute, &m_initializer);
    // The first root object counts as the main window. A failed load, or a root that is not a
    // QQuickWindow, throws here before the initializer is touched.
    auto* window
        = m_engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(m_engine.rootObjects().first());
    if (window == nullptr) {
        throw Error("The main window could not be created");
    }
    m_initializer.watch(*window);
    m_initializer.start();
}

} // namespace tesku
