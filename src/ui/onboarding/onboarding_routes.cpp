/*
 * Builds the onboarding feature's routes, each pairing a screen's QML with a factory making its
 * controller from the ScreenContext. The welcome screen has no parent; backup and import go back
 * to it; naming and PIN have none, so their back button only pops. Naming takes the phrase as a
 * text extra under "mnemonic"; PIN takes a map with "mnemonic" and "name", both required, so a
 * navigation lacking one resolves to the error view.
 */
#include "ui/onboarding/onboarding_routes.h"

#include "state/providers.h"
#include "storage/secure_storage_service.h"
#include "ui/nav/paths.h"
#include "ui/onboarding/backup_mnemonic_controller.h"
#include "ui/onboarding/create_wallet_controller.h"
#include "ui/onboarding/import_wallet_controller.h"
#include "ui/onboarding/name_wallet_controller.h"
#include "ui/onboarding/set_pin_controller.h"

namespace tesku::onboarding {

namespace {

// Shared by the routes' field lists and the factories' lookups, so the name an extra arrives under
// is the name read back.
const QString mnemonicField = QStringLiteral("mnemonic");
const QString nameField = QStringLiteral("name");

std::unique_ptr<QObject> createWallet(const ScreenContext& screen)
{
    return std::make_unique<CreateWalletController>(screen.router);
}

std::unique_ptr<QObject> backupMnemonic(const ScreenContext& screen)
{
    return std::make_unique<BackupMnemonicController>(screen.router);
}

std::unique_ptr<QObject> importWallet(const ScreenContext& screen)
{
    return std::make_unique<ImportWalletController>(screen.router);
}

std::unique_ptr<QObject> nameWallet(const ScreenContext& screen)
{
    // text gives "" for an absent argument; the required field keeps a navigation without it from
    // resolving to this route.
    return std::make_unique<NameWalletController>(screen.router, screen.text(mnemonicField));
}

std::unique_ptr<QObject> setPin(const ScreenContext& screen)
{
    // secureStorage() is dereferenced without a check, so it must be set by the time this screen
    // opens.
    Providers& providers = screen.providers;
    return std::make_unique<SetPinController>(providers.authService(), *providers.secureStorage(), providers.wallets(),
        screen.router, screen.text(mnemonicField), screen.text(nameField));
}

} // namespace

std::vector<Route> routes()
{
    // Only the first route lacks a parent among the ones reached from it; naming and PIN rely on a
    // page below them for back.
    return {
        { .path = paths::onboarding,
            .screen = "CreateWalletScreen",
            .folder = "onboarding",
            .controller = createWallet },
        { .path = backupPath,
            .screen = "BackupMnemonicScreen",
            .folder = "onboarding",
            .controller = backupMnemonic,
            .parent = paths::onboarding },
        { .path = importPath,
            .screen = "ImportWalletScreen",
            .folder = "onboarding",
            .controller = importWallet,
            .parent = paths::onboarding },
        { .path = namePath,
            .screen = "NameWalletScreen",
            .folder = "onboarding",
            .extraShape = ExtraShape::text,
            .fields = { ExtraField::needed(mnemonicField) },
            .controller = nameWallet },
        { .path = pinPath,
            .screen = "SetPinScreen",
            .folder = "onboarding",
            .extraShape = ExtraShape::map,
            .fields = { ExtraField::needed(mnemonicField), ExtraField::needed(nameField) },
            .controller = setPin },
    };
}

} // namespace tesku::onboarding
