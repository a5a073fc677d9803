#pragma once

#include <QString>

class QQmlApplicationEngine;
class QQmlEngine;

namespace tesku {

class AppInitializer;
class Router;

/// Starts the Tesku.Wallet QML module for whatever runs it: the application and the tests.
/// The module is a static plugin, imported in this class's translation unit.
class QmlModule {
public:
    /// Selects the Material style. Call once, before an engine creates the first control.
    static void prepare();

    /// Lets `engine` import Tesku.Wallet, whose qmldir lives in the resources under
    /// :/Tesku/Wallet (Qt 6.4 does not search the resources for it by itself), and keeps it
    /// from fetching anything from the network (LocalNetworkAccessFactory).
    static void addTo(QQmlEngine& engine);

    /// Loads the main window into `engine`, driven by `router` and starting at `initialRoute`;
    /// with `initializer`, the window also shows what start-up found.
    static void loadMainWindow(QQmlApplicationEngine& engine, Router& router, const QString& initialRoute,
        AppInitializer* initializer = nullptr);
};

} // namespace tesku
