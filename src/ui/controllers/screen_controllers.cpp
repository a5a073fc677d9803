/*
 * Builds the controller for a page by matching the file name of its QML source against a fixed
 * list. Each controller gets the shared providers and router plus whichever page properties its
 * screen needs. Properties are read by key, so a missing key gives an empty value rather than an
 * error. The caller owns what is returned; a screen not listed gets null.
 */
#include "ui/controllers/screen_controllers.h"

#include "state/providers.h"
#include "ui/controllers/backup_mnemonic_controller.h"
#include "ui/controllers/confirm_send_controller.h"
#include "ui/controllers/create_wallet_controller.h"
#include "ui/controllers/home_controller.h"
#include "ui/controllers/import_wallet_controller.h"
#include "ui/controllers/name_wallet_controller.h"
#include "ui/controllers/pin_entry_controller.h"
#include "ui/controllers/receive_controller.h"
#include "ui/controllers/send_controller.h"
#include "ui/controllers/send_result_controller.h"
#include "ui/controllers/set_pin_controller.h"
#include "ui/controllers/wallet_detail_controller.h"

namespace tesku {

ScreenControllers::ScreenControllers(Providers& providers, Router& router)
    : m_providers(providers)
    , m_router(router)
{
}

std::unique_ptr<QObject> ScreenControllers::make(const Page& page) const
{
    // Only the file name counts, so the same screen under any folder gets the same controller.
    const QString screen = page.source.fileName();
    // An absent key yields an invalid QVariant and so an empty QString.
    const auto text = [&](const char* name) { return page.properties.value(QString::fromLatin1(name)).toString(); };
    if (screen == QStringLiteral("PinEntryScreen.qml")) {
        // QVariant::value gives a default-constructed PinMode when the mode is missing or of
        // another type.
        return std::make_unique<PinEntryController>(page.properties.value(QStringLiteral("mode")).value<PinMode>(),
            m_providers.authService(), *m_providers.secureStorage(), m_providers.wallets(), m_router);
    }
    if (screen == QStringLiteral("CreateWalletScreen.qml")) {
        return std::make_unique<CreateWalletController>(m_router);
    }
    if (screen == QStringLiteral("BackupMnemonicScreen.qml")) {
        return std::make_unique<BackupMnemonicController>(m_router);
    }
    if (screen == QStringLiteral("ImportWalletScreen.qml")) {
        return std::make_unique<ImportWalletController>(m_router);
    }
    if (screen == QStringLiteral("NameWalletScreen.qml")) {
        return std::make_unique<NameWalletController>(m_router, text("mnemonic"));
    }
    if (screen == QStringLiteral("SetPinScreen.qml")) {
        return std::make_unique<SetPinController>(m_providers.authService(), *m_providers.secureStorage(),
            m_providers.wallets(), m_router, text("mnemonic"), text("name"));
    }
    if (screen == QStringLiteral("HomeScreen.qml")) {
        return std::make_unique<HomeController>(m_providers, m_router);
    }
    if (screen == QStringLiteral("WalletDetailScreen.qml")) {
        return std::make_unique<WalletDetailController>(m_providers, m_router, text("id"));
    }
    if (screen == QStringLiteral("SendScreen.qml")) {
        // The lambda captures the providers by reference and asks for the balance at each call, so
        // the form follows whichever balance object is current after another wallet becomes
        // active.
        Providers& providers = m_providers;
        return std::make_unique<SendController>(
            providers.wallets(),
            [&providers]() -> const AsyncValue<BalanceModel>& { return providers.balance().state(); }, m_router);
    }
    if (screen == QStringLiteral("ConfirmSendScreen.qml")) {
        return std::make_unique<ConfirmSendController>(text("toAddress"), text("amountNtesku"), m_providers.wallets(),
            m_providers.send(), *m_providers.secureStorage(), m_providers.authService(), m_router);
    }
    if (screen == QStringLiteral("SendResultScreen.qml")) {
        // success is read as a bool; an absent key gives false.
        return std::make_unique<SendResultController>(
            page.properties.value(QStringLiteral("success")).toBool(), text("txhash"), text("error"), m_router);
    }
    if (screen == QStringLiteral("ReceiveScreen.qml")) {
        return std::make_unique<ReceiveController>(m_providers.wallets(), m_router);
    }
    return nullptr;
}

} // namespace tesku
