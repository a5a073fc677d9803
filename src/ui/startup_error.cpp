/*
 * Reports a start-up failure on stderr. On headless platforms it exits with code 1 at once;
 * elsewhere it shows an error window and exits with code 1 once that window is hidden.
 */
#include "ui/startup_error.h"

#include "ui/qml_module.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <iostream>

namespace tesku {

void StartupError::report(const QString& reason)
{
    std::cerr << "Tesku Wallet cannot start: " << reason.toStdString() << std::endl;
    const QString platform = QGuiApplication::platformName();
    if (platform == QStringLiteral("offscreen") || platform == QStringLiteral("minimal")) {
        QCoreApplication::exit(1);
        return;
    }
    // Owned by the application object, so it lives until the run ends.
    auto* engine = new QQmlApplicationEngine(QCoreApplication::instance());
    QmlModule::addTo(*engine);
    engine->setInitialProperties({ { QStringLiteral("reason"), reason } });
    engine->load(QUrl(QStringLiteral("qrc:/Tesku/Wallet/qml/StartupErrorWindow.qml")));
    // With no window loaded there is nothing to wait for.
    if (engine->rootObjects().isEmpty()) {
        QCoreApplication::exit(1);
        return;
    }
    // With this left on, closing the window would end the run on its own; turned off, the
    // visibility handler alone ends it, with code 1.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    auto* window = qobject_cast<QQuickWindow*>(engine->rootObjects().first());
    QObject::connect(window, &QWindow::visibleChanged, window, [](bool visible) {
        if (!visible) {
            QCoreApplication::exit(1);
        }
    });
}

} // namespace tesku
