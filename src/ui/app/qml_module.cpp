/*
 * Sets QML engines up for the Tesku.Wallet module. prepare picks the style once, before any
 * engine; addTo adds the import path and the local-only network factory; loadMainWindow runs
 * addTo, hands the router, initial route and initializer to Main.qml, loads it and filters the
 * window's keys.
 */
#include "ui/app/qml_module.h"

#include "ui/app/app_initializer.h"
#include "ui/app/enter_clicks_buttons.h"
#include "ui/app/local_network_access.h"
#include "ui/nav/qml_files.h"
#include "ui/nav/router.h"

#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>

// Registers the statically linked plugin's types, so no plugin library is looked up at run time.
Q_IMPORT_QML_PLUGIN(TeskuWalletPlugin)

namespace tesku {

void QmlModule::prepare()
{
    QQuickStyle::setStyle(QStringLiteral("Material"));
}

void QmlModule::addTo(QQmlEngine& engine)
{
    engine.addImportPath(QStringLiteral("qrc:/"));
    // Shared by every engine; it keeps no state.
    static LocalNetworkAccessFactory localNetworkAccess;
    engine.setNetworkAccessManagerFactory(&localNetworkAccess);
}

void QmlModule::loadMainWindow(
    QQmlApplicationEngine& engine, Router& router, const QString& initialRoute, AppInitializer* initializer)
{
    addTo(engine);
    // These are set before load, so the root object is created with them instead of having them
    // assigned afterwards.
    engine.setInitialProperties(
        { { QStringLiteral("router"), QVariant::fromValue(&router) }, { QStringLiteral("initialRoute"), initialRoute },
            { QStringLiteral("initializer"), QVariant::fromValue(initializer) } });
    engine.load(qmlFileUrl(QStringLiteral("app/Main.qml")));
    if (!engine.rootObjects().isEmpty()) {
        // The last root is the window just loaded, even if the engine held others. The filter is
        // parented to it and dies with it; a failed load adds none.
        QObject* window = engine.rootObjects().last();
        window->installEventFilter(new EnterClicksButtons(window));
    }
}

} // namespace tesku
