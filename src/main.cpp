/*
 * Starts the wallet. It hardens the process and sets up the crypto library before Qt exists, then
 * sets the application's identity, locale, QML module and scene graph. Finally it launches an
 * asynchronous task that opens the stores and shows the window while the event loop runs.
 */
#include "async/detached.h"
#include "core/crypto/crypto_library.h"
#include "core/process_hardening.h"
#include "storage/fprintd_authenticator.h"
#include "storage/libsecret_store.h"
#include "storage/sqlite_box_store.h"
#include "tesku/build_config.h"
#include "ui/app/qml_module.h"
#include "ui/app/scene_graph_choice.h"
#include "ui/app/startup_error.h"
#include "ui/app/tesku_wallet_app.h"

#include <QGuiApplication>
#include <QIcon>
#include <QLocale>

#include <iostream>
#include <memory>

namespace {

/// Opens the stores, then shows the wallet.
QCoro::Task<> launch(std::unique_ptr<tesku::TeskuWalletApp>& wallet)
{
    // One shared secret store is used both to open the stores and, afterwards, by the providers.
    auto secrets = std::make_shared<tesku::LibsecretStore>(std::string(tesku::build::secretSchema));
    tesku::OpenedStores stores = co_await tesku::openStores(tesku::SqliteBoxStore::defaultDirectory(), secrets);
    tesku::ProvidersConfig config;
    config.secretStore = std::move(secrets);
    config.biometrics = std::make_shared<tesku::FprintdAuthenticator>();
    wallet = std::make_unique<tesku::TeskuWalletApp>(std::move(stores), std::move(config));
    wallet->show();
}

} // namespace

int main(int argc, char* argv[])
{
    tesku::hardenProcess();
    tesku::initCryptoLibrary();
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QString::fromUtf8(tesku::build::applicationId));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Tesku Wallet"));
    QGuiApplication::setDesktopFileName(QString::fromUtf8(tesku::build::applicationId));
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/Tesku/Wallet/icons/tesku-wallet.svg")));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    tesku::QmlModule::prepare();
    tesku::chooseSceneGraph();

    // Declared before the task starts and outliving exec, so both the task and the failure handler
    // can fill or clear it through their references.
    std::unique_ptr<tesku::TeskuWalletApp> wallet;
    // A store that cannot be opened, or a window that cannot be made, ends the run with its reason.
    tesku::startDetached(&application, launch(wallet), [&wallet](const std::exception& failure) {
        // Drops any half-built wallet before the reason is reported.
        wallet.reset();
        tesku::StartupError::report(QString::fromUtf8(failure.what()));
    });
    const int exitCode = QGuiApplication::exec();
    // Destroys the wallet while the QGuiApplication still exists.
    wallet.reset();
    return exitCode;
}
