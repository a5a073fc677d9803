#include "ui/app/startup_error.h"

#include "ui/app/qml_module.h"
#include "ui/nav/qml_files.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <iostream>

namespace tesku {

namespace {

/// Ends the run with 1 from the event loop: start-up may fail before the loop has begun, and
/// an exit asked for then would be forgotten.
void exitWithFailure()
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
}

} // namespace

void StartupError::report(const QString& reason)
{
    std::cerr << "Tesku Wallet cannot start: " << reason.toStdString() << std::endl;
    const QString platform = QGuiApplication::platformName();
    if (platform == QStringLiteral("offscreen") || platform == QStringLiteral("minimal")) {
        exitWithFailure();
        return;
    }
    // Owned by the application object, so it lives until the run ends.
    auto* engine = new QQmlApplicationEngine(QCoreApplication::instance());
    QmlModule::addTo(*engine);
    engine->setInitialProperties({ { QStringLiteral("reason"), reason } });
    engine->load(qmlFileUrl(QStringLiteral("app/StartupErrorWindow.qml")));
    if (engine->rootObjects().isEmpty()) {
        exitWithFailure();
        return;
    }
    QGuiApplication::setQuitOnLastWindowClosed(false);
    auto* window = qobject_cast<QQuickWindow*>(engine->rootObjects().first());
    QObject::connect(window, &QWindow::visibleChanged, window, [](bool visible) {
        if (!visible) {
            exitWithFailure();
        }
    });
}

} // namespace tesku
