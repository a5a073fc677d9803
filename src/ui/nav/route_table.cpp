#include "ui/route_table.h"

#include "state/balance_notifier.h"
#include "state/wallets_notifier.h"
#include "storage/auth_service.h"
#include "storage/secure_storage_service.h"

#include "state/providers.h"
#include "ui/controllers/backup_mnemonic_controller.h"
#include "ui/controllers/collateral_amount_controller.h"
#include "ui/controllers/collateral_confirm_controller.h"
#include "ui/controllers/collateral_controller.h"
#include "ui/controllers/collateral_result_controller.h"
#include "ui/controllers/confirm_send_controller.h"
#include "ui/controllers/create_wallet_controller.h"
#include "ui/controllers/governance_controller.h"
#include "ui/controllers/grant_confirm_controller.h"
#include "ui/controllers/grant_controller.h"
#include "ui/controllers/grant_result_controller.h"
#include "ui/controllers/home_controller.h"
#include "ui/controllers/import_wallet_controller.h"
#include "ui/controllers/miners_controller.h"
#include "ui/controllers/name_wallet_controller.h"
#include "ui/controllers/node_settings_controller.h"
#include "ui/controllers/pin_entry_controller.h"
#include "ui/controllers/proposal_detail_controller.h"
#include "ui/controllers/receive_controller.h"
#include "ui/controllers/security_settings_controller.h"
#include "ui/controllers/send_controller.h"
#include "ui/controllers/send_result_controller.h"
#include "ui/controllers/set_pin_controller.h"
#include "ui/controllers/settings_controller.h"
#include "ui/controllers/unjail_controller.h"
#include "ui/controllers/wallet_detail_controller.h"
#include "ui/qml_files.h"
#include "ui/spendable_balance.h"

#include <QJSValue>
#include <QStringList>

#include <optional>

namespace tesku {

namespace {

using Type = ExtraField::Type;

const QString homePath = QStringLiteral("/home");

ExtraField required(const char* name, Type type = Type::text)
{
    return { QString::fromLatin1(name), type, /*required=*/true };
}

ExtraField optionalText(const char* name)
{
    return { QString::fromLatin1(name), Type::text, /*required=*/false };
}

/// The outcome of a transaction as the result screens receive it. It may also be still
/// unconfirmed: sent, with no block telling its fate yet.
std::vector<ExtraField> resultFields()
{
    return { required("success", Type::flag), optionalText("txhash"), optionalText("error"),
        { .name = QStringLiteral("unconfirmed"), .type = Type::flag, .required = false } };
}

/// The verdict a result screen was opened with.
TxOutcome::Verdict verdictOf(const ScreenContext& screen)
{
    return { .success = screen.flag(QStringLiteral("success")),
        .unconfirmed = screen.flag(QStringLiteral("unconfirmed")),
        .txhash = screen.text(QStringLiteral("txhash")),
        .error = screen.text(QStringLiteral("error")) };
}

// Each screen's controller over the state it needs. Fixed values of a route (the PIN mode)
// are bound here; everything a navigation hands over comes in the context's arguments.

ControllerFactory pinEntry(PinMode mode)
{
    return [mode](const ScreenContext& screen) {
        Providers& providers = screen.providers;
        return std::make_unique<PinEntryController>(
            mode, providers.authService(), *providers.secureStorage(), providers.wallets(), screen.router);
    };
}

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
    return std::make_unique<NameWalletController>(screen.router, screen.text(QStringLiteral("mnemonic")));
}

std::unique_ptr<QObject> setPin(const ScreenContext& screen)
{
    Providers& providers = screen.providers;
    return std::make_unique<SetPinController>(providers.authService(), *providers.secureStorage(), providers.wallets(),
        screen.router, screen.text(QStringLiteral("mnemonic")), screen.text(QStringLiteral("name")));
}

std::unique_ptr<QObject> home(const ScreenContext& screen)
{
    return std::make_unique<HomeController>(screen.providers, screen.router);
}

std::unique_ptr<QObject> walletDetail(const ScreenContext& screen)
{
    return std::make_unique<WalletDetailController>(screen.providers, screen.router, screen.text(QStringLiteral("id")));
}

std::unique_ptr<QObject> send(const ScreenContext& screen)
{
    Providers& providers = screen.providers;
    return std::make_unique<SendController>(providers.wallets(), activeBalance(providers), screen.router);
}

std::unique_ptr<QObject> confirmSend(const ScreenContext& screen)
{
    return std::make_unique<ConfirmSendController>(screen.text(QStringLiteral("toAddress")),
        screen.text(QStringLiteral("amountNtesku")), screen.providers, screen.router);
}

std::unique_ptr<QObject> sendResult(const ScreenContext& screen)
{
    return std::make_unique<SendResultController>(
        verdictOf(screen), screen.providers.nodeManager(), screen.providers.txTracker(), screen.router);
}

std::unique_ptr<QObject> receive(const ScreenContext& screen)
{
    return std::make_unique<ReceiveController>(screen.providers.wallets(), screen.router);
}

std::unique_ptr<QObject> miners(const ScreenContext& screen)
{
    return std::make_unique<MinersController>(screen.router);
}

std::unique_ptr<QObject> governance(const ScreenContext& screen)
{
    Providers& providers = screen.providers;
    return std::make_unique<GovernanceController>(providers.proposals(), screen.router, providers.clock());
}

std::unique_ptr<QObject> proposalDetail(const ScreenContext& screen)
{
    return std::make_unique<ProposalDetailController>(
        screen.providers, screen.router, screen.text(QStringLiteral("id")));
}

std::unique_ptr<QObject> collateral(const ScreenContext& screen)
{
    return std::make_unique<CollateralController>(screen.providers, screen.router);
}

ControllerFactory collateralAmount(bool isDeposit)
{
    return [isDeposit](const ScreenContext& screen) {
        return std::make_unique<CollateralAmountController>(isDeposit, screen.providers, screen.router);
    };
}

std::unique_ptr<QObject> collateralConfirm(const ScreenContext& screen)
{
    return std::make_unique<CollateralConfirmController>(screen.text(QStringLiteral("amountNtesku")),
        screen.flag(QStringLiteral("isDeposit")), screen.providers, screen.router);
}

std::unique_ptr<QObject> collateralResult(const ScreenContext& screen)
{
    return std::make_unique<CollateralResultController>(verdictOf(screen), screen.flag(QStringLiteral("isDeposit")),
        screen.providers.nodeManager(), screen.providers.txTracker(), screen.router);
}

std::unique_ptr<QObject> grant(const ScreenContext& screen)
{
    return std::make_unique<GrantController>(screen.providers.wallets(), screen.router);
}

std::unique_ptr<QObject> grantConfirm(const ScreenContext& screen)
{
    return std::make_unique<GrantConfirmController>(
        screen.providers, screen.router, screen.text(QStringLiteral("granteeAddress")));
}

std::unique_ptr<QObject> grantResult(const ScreenContext& screen)
{
    return std::make_unique<GrantResultController>(
        verdictOf(screen), screen.providers.nodeManager(), screen.providers.txTracker(), screen.router);
}

std::unique_ptr<QObject> unjail(const ScreenContext& screen)
{
    return std::make_unique<UnjailController>(screen.providers, screen.router);
}

std::unique_ptr<QObject> settings(const ScreenContext& screen)
{
    return std::make_unique<SettingsController>(screen.providers.nodes(), screen.router);
}

std::unique_ptr<QObject> nodeSettings(const ScreenContext& screen)
{
    return std::make_unique<NodeSettingsController>(screen.providers.nodes(), screen.router);
}

std::unique_ptr<QObject> securitySettings(const ScreenContext& screen)
{
    Providers& providers = screen.providers;
    return std::make_unique<SecuritySettingsController>(
        *providers.secureStorage(), providers.authService(), screen.router);
}

std::vector<Route> buildRoutes()
{
    const auto map = ExtraShape::map;
    std::vector<ExtraField> collateralResultFields = resultFields();
    collateralResultFields.push_back(required("isDeposit", Type::flag));

    return {
        { .path = "/onboarding/create",
            .screen = "CreateWalletScreen",
            .area = "onboarding",
            .controller = createWallet },
        { .path = "/onboarding/backup",
            .screen = "BackupMnemonicScreen",
            .area = "onboarding",
            .controller = backupMnemonic,
            .parent = "/onboarding/create" },
        { .path = "/onboarding/import",
            .screen = "ImportWalletScreen",
            .area = "onboarding",
            .controller = importWallet,
            .parent = "/onboarding/create" },
        { .path = "/onboarding/name",
            .screen = "NameWalletScreen",
            .area = "onboarding",
            .extraShape = ExtraShape::text,
            .fields = { required("mnemonic") },
            .controller = nameWallet },
        { .path = "/onboarding/pin",
            .screen = "SetPinScreen",
            .area = "onboarding",
            .extraShape = map,
            .fields = { required("mnemonic"), required("name") },
            .controller = setPin },
        { .path = "/auth/pin", .screen = "PinEntryScreen", .area = "auth", .controller = pinEntry(PinMode::login) },
        { .path = "/auth/pin-verify",
            .screen = "PinEntryScreen",
            .area = "auth",
            .controller = pinEntry(PinMode::verify) },
        { .path = "/auth/pin-change",
            .screen = "PinEntryScreen",
            .area = "auth",
            .controller = pinEntry(PinMode::change) },
        { .path = "/home", .screen = "HomeScreen", .area = "home", .controller = home },
        { .path = "/wallet/:id",
            .screen = "WalletDetailScreen",
            .area = "home",
            .controller = walletDetail,
            .parent = homePath },
        { .path = "/send", .screen = "SendScreen", .area = "send", .controller = send, .parent = homePath },
        { .path = "/send/confirm",
            .screen = "ConfirmSendScreen",
            .area = "send",
            .extraShape = map,
            .fields = { required("toAddress"), required("amountNtesku") },
            .controller = confirmSend,
            .parent = homePath },
        { .path = "/send/result",
            .screen = "SendResultScreen",
            .area = "send",
            .extraShape = map,
            .fields = resultFields(),
            .controller = sendResult },
        { .path = "/receive", .screen = "ReceiveScreen", .area = "receive", .controller = receive, .parent = homePath },
        { .path = "/miners", .screen = "MinersScreen", .area = "miners", .controller = miners, .parent = homePath },
        { .path = "/miners/collateral",
            .screen = "CollateralScreen",
            .area = "miners",
            .controller = collateral,
            .parent = "/miners" },
        { .path = "/miners/collateral/deposit",
            .screen = "CollateralAmountScreen",
            .area = "miners",
            .controller = collateralAmount(true),
            .parent = "/miners/collateral" },
        { .path = "/miners/collateral/withdraw",
            .screen = "CollateralAmountScreen",
            .area = "miners",
            .controller = collateralAmount(false),
            .parent = "/miners/collateral" },
        { .path = "/miners/collateral/confirm",
            .screen = "CollateralConfirmScreen",
            .area = "miners",
            .extraShape = map,
            .fields = { required("amountNtesku"), required("isDeposit", Type::flag) },
            .controller = collateralConfirm,
            .parent = "/miners/collateral" },
        { .path = "/miners/collateral/result",
            .screen = "CollateralResultScreen",
            .area = "miners",
            .extraShape = map,
            .fields = collateralResultFields,
            .controller = collateralResult },
        { .path = "/miners/grant",
            .screen = "GrantScreen",
            .area = "miners",
            .controller = grant,
            .parent = "/miners" },
        { .path = "/miners/grant/confirm",
            .screen = "GrantConfirmScreen",
            .area = "miners",
            .extraShape = map,
            .fields = { required("granteeAddress") },
            .controller = grantConfirm,
            .parent = "/miners/grant" },
        { .path = "/miners/grant/result",
            .screen = "GrantResultScreen",
            .area = "miners",
            .extraShape = map,
            .fields = resultFields(),
            .controller = grantResult },
        { .path = "/miners/unjail",
            .screen = "UnjailScreen",
            .area = "miners",
            .controller = unjail,
            .parent = "/miners" },
        { .path = "/miners/governance",
            .screen = "GovernanceScreen",
            .area = "miners",
            .controller = governance,
            .parent = "/miners" },
        { .path = "/miners/governance/:id",
            .screen = "ProposalDetailScreen",
            .area = "miners",
            .controller = proposalDetail,
            .parent = "/miners/governance" },
        { .path = "/settings",
            .screen = "SettingsScreen",
            .area = "settings",
            .controller = settings,
            .parent = homePath },
        { .path = "/settings/nodes",
            .screen = "NodeSettingsScreen",
            .area = "settings",
            .controller = nodeSettings,
            .parent = "/settings" },
        { .path = "/settings/security",
            .screen = "SecuritySettingsScreen",
            .area = "settings",
            .controller = securitySettings,
            .parent = "/settings" },
    };
}

/// The path parameters of `path` under `pattern`, or nothing when it does not match.
std::optional<QVariantMap> matchPath(const QString& pattern, const QString& path)
{
    const QStringList patternSegments = pattern.split(u'/');
    const QStringList pathSegments = path.split(u'/');
    if (patternSegments.size() != pathSegments.size()) {
        return std::nullopt;
    }
    QVariantMap parameters;
    for (qsizetype i = 0; i < patternSegments.size(); ++i) {
        const QString& expected = patternSegments[i];
        const QString& actual = pathSegments[i];
        if (expected.startsWith(u':')) {
            if (actual.isEmpty()) {
                return std::nullopt;
            }
            parameters.insert(expected.mid(1), QUrl::fromPercentEncoding(actual.toUtf8()));
        } else if (expected != actual) {
            return std::nullopt;
        }
    }
    return parameters;
}

bool hasType(const QVariant& value, Type type)
{
    return value.metaType() == (type == Type::text ? QMetaType::fromType<QString>() : QMetaType::fromType<bool>());
}

bool isAbsent(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}

/// Adds the extra's fields to `arguments`; false when a required one is missing or any has
/// the wrong type.
bool readExtra(const Route& route, const QVariant& given, QVariantMap& arguments)
{
    // An object passed from QML may arrive still wrapped as a JavaScript value.
    const QVariant extra
        = given.metaType() == QMetaType::fromType<QJSValue>() ? given.value<QJSValue>().toVariant() : given;
    if (route.extraShape == ExtraShape::none) {
        return true;
    }
    if (route.extraShape == ExtraShape::text) {
        if (!hasType(extra, Type::text)) {
            return false;
        }
        arguments.insert(route.fields.front().name, extra);
        return true;
    }
    if (extra.metaType() != QMetaType::fromType<QVariantMap>()) {
        return false;
    }
    const QVariantMap values = extra.toMap();
    for (const ExtraField& field : route.fields) {
        const QVariant value = values.value(field.name);
        if (isAbsent(value)) {
            if (field.required) {
                return false;
            }
            arguments.insert(field.name, field.type == Type::flag ? QVariant(false) : QVariant(QString()));
        } else if (hasType(value, field.type)) {
            arguments.insert(field.name, value);
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

Page RouteTable::errorPage(const QString& path, const QString& message)
{
    return { .path = path,
        .source = errorViewUrl(),
        .properties = { { QStringLiteral("path"), path }, { QStringLiteral("message"), message } },
        .parent = homePath };
}

const std::vector<Route>& RouteTable::routes()
{
    static const std::vector<Route> table = buildRoutes();
    return table;
}

Page RouteTable::resolve(const QString& path, const QVariant& extra)
{
    for (const Route& route : routes()) {
        std::optional<QVariantMap> arguments = matchPath(route.path, path);
        if (!arguments) {
            continue;
        }
        if (!readExtra(route, extra, *arguments)) {
            return errorPage(path, QStringLiteral("This page is missing what it needs to open."));
        }
        return { .path = path,
            .source = screenUrl(route),
            .properties = {},
            .parent = route.parent,
            .arguments = *arguments,
            .route = &route };
    }
    return errorPage(path, QStringLiteral("There is no page here."));
}

QUrl RouteTable::screenUrl(const Route& route)
{
    return qmlFileUrl(QStringLiteral("screens/") + route.area + u'/' + route.screen + QStringLiteral(".qml"));
}

QUrl RouteTable::errorViewUrl()
{
    return qmlFileUrl(QStringLiteral("RouteErrorView.qml"));
}

} // namespace tesku
