/*
 * Builds the static table of every screen and turns a navigation, a path plus an extra value, into
 * a Page. resolve walks the routes in table order: matchPath compares the path segment by segment
 * and collects ':' parameters, readExtra checks and copies the extra according to the route's
 * shape, and the route's fixed properties are added last. A path with no route, or a route whose
 * extra fails the checks, becomes the error page, whose back button goes home. The table is built
 * once on first use and shared afterwards.
 */
#include "ui/route_table.h"

#include "ui/qml_files.h"

#include <QJSValue>
#include <QStringList>

#include <optional>

namespace tesku {

namespace {

using Type = ExtraField::Type;

// Parent of the top-level screens and of the error page.
const QString homePath = QStringLiteral("/home");

ExtraField required(const char* name, Type type = Type::text)
{
    return { QString::fromLatin1(name), type, /*required=*/true };
}

ExtraField optionalText(const char* name)
{
    return { QString::fromLatin1(name), Type::text, /*required=*/false };
}

/// The outcome of a transaction as the result screens receive it.
std::vector<ExtraField> resultFields()
{
    // Only success must be present; a missing txhash or error reaches the result screen as "".
    return { required("success", Type::flag), optionalText("txhash"), optionalText("error") };
}

std::vector<Route> buildRoutes()
{
    const auto map = ExtraShape::map;
    const QVariantMap deposit { { QStringLiteral("isDeposit"), true } };
    const QVariantMap withdrawal { { QStringLiteral("isDeposit"), false } };
    // Wraps the enum in a QVariant so PinEntryScreen receives it as its `mode` property.
    const auto pinMode = [](PinMode mode) {
        return QVariantMap { { QStringLiteral("mode"), QVariant::fromValue(mode) } };
    };
    std::vector<ExtraField> collateralResult = resultFields();
    // The collateral result screen gets the usual outcome fields plus a required isDeposit flag.
    collateralResult.push_back(required("isDeposit", Type::flag));

    // Order matters: resolve takes the first route that matches. Routes without a parent here,
    // such as /onboarding/name and the result screens, get an empty parent.
    return {
        { .path = "/onboarding/create", .screen = "CreateWalletScreen", .area = "onboarding" },
        { .path = "/onboarding/backup",
            .screen = "BackupMnemonicScreen",
            .area = "onboarding",
            .parent = "/onboarding/create" },
        { .path = "/onboarding/import",
            .screen = "ImportWalletScreen",
            .area = "onboarding",
            .parent = "/onboarding/create" },
        { .path = "/onboarding/name",
            .screen = "NameWalletScreen",
            .area = "onboarding",
            .extraShape = ExtraShape::text,
            .fields = { required("mnemonic") } },
        { .path = "/onboarding/pin",
            .screen = "SetPinScreen",
            .area = "onboarding",
            .extraShape = map,
            .fields = { required("mnemonic"), required("name") } },
        { .path = "/auth/pin", .screen = "PinEntryScreen", .area = "auth", .fixed = pinMode(PinMode::login) },
        { .path = "/auth/pin-verify", .screen = "PinEntryScreen", .area = "auth", .fixed = pinMode(PinMode::verify) },
        { .path = "/auth/pin-change", .screen = "PinEntryScreen", .area = "auth", .fixed = pinMode(PinMode::change) },
        { .path = "/home", .screen = "HomeScreen", .area = "home" },
        { .path = "/wallet/:id", .screen = "WalletDetailScreen", .area = "home", .parent = homePath },
        { .path = "/send", .screen = "SendScreen", .area = "send", .parent = homePath },
        { .path = "/send/confirm",
            .screen = "ConfirmSendScreen",
            .area = "send",
            .extraShape = map,
            .fields = { required("toAddress"), required("amountNtesku") },
            .parent = homePath },
        { .path = "/send/result",
            .screen = "SendResultScreen",
            .area = "send",
            .extraShape = map,
            .fields = resultFields() },
        { .path = "/receive", .screen = "ReceiveScreen", .area = "receive", .parent = homePath },
        { .path = "/miners", .screen = "MinersScreen", .area = "miners", .parent = homePath },
        { .path = "/miners/collateral", .screen = "CollateralScreen", .area = "miners", .parent = "/miners" },
        { .path = "/miners/collateral/deposit",
            .screen = "CollateralAmountScreen",
            .area = "miners",
            .fixed = deposit,
            .parent = "/miners/collateral" },
        { .path = "/miners/collateral/withdraw",
            .screen = "CollateralAmountScreen",
            .area = "miners",
            .fixed = withdrawal,
            .parent = "/miners/collateral" },
        { .path = "/miners/collateral/confirm",
            .screen = "CollateralConfirmScreen",
            .area = "miners",
            .extraShape = map,
            .fields = { required("amountNtesku"), required("isDeposit", Type::flag) },
            .parent = "/miners/collateral" },
        { .path = "/miners/collateral/result",
            .screen = "CollateralResultScreen",
            .area = "miners",
            .extraShape = map,
            .fields = collateralResult },
        { .path = "/miners/grant", .screen = "GrantScreen", .area = "miners", .parent = "/miners" },
        { .path = "/miners/grant/confirm",
            .screen = "GrantConfirmScreen",
            .area = "miners",
            .extraShape = map,
            .fields = { required("granteeAddress") },
            .parent = "/miners/grant" },
        { .path = "/miners/grant/result",
            .screen = "GrantResultScreen",
            .area = "miners",
            .extraShape = map,
            .fields = resultFields() },
        { .path = "/miners/unjail", .screen = "UnjailScreen", .area = "miners", .parent = "/miners" },
        { .path = "/miners/governance", .screen = "GovernanceScreen", .area = "miners", .parent = "/miners" },
        { .path = "/miners/governance/:id",
            .screen = "ProposalDetailScreen",
            .area = "miners",
            .parent = "/miners/governance" },
        { .path = "/settings", .screen = "SettingsScreen", .area = "settings", .parent = homePath },
        { .path = "/settings/nodes", .screen = "NodeSettingsScreen", .area = "settings", .parent = "/settings" },
        { .path = "/settings/security", .screen = "SecuritySettingsScreen", .area = "settings", .parent = "/settings" },
    };
}

/// The path parameters of `path` under `pattern`, or nothing when it does not match.
std::optional<QVariantMap> matchPath(const QString& pattern, const QString& path)
{
    // "/wallet/a%20b" against "/wallet/:id" splits into ["", "wallet", "a%20b"] and ["", "wallet",
    // ":id"]; equal counts, so the segments are compared and id becomes "a b". A trailing slash
    // adds a segment, so "/home/" does not match "/home".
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
            // "/wallet/" ends in an empty segment, which a parameter does not accept.
            if (actual.isEmpty()) {
                return std::nullopt;
            }
            // mid(1) drops the ':' from the name; the value is percent-decoded as UTF-8.
            parameters.insert(expected.mid(1), QUrl::fromPercentEncoding(actual.toUtf8()));
        } else if (expected != actual) {
            return std::nullopt;
        }
    }
    return parameters;
}

bool hasType(const QVariant& value, Type type)
{
    // The match is exact: a flag must be a bool and text a QString, so "true" as a string or 1 as
    // an int fails.
    return value.metaType() == (type == Type::text ? QMetaType::fromType<QString>() : QMetaType::fromType<bool>());
}

bool isAbsent(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}

/// Adds the extra's fields to `properties`; false when a required one is missing or any has
/// the wrong type.
bool readExtra(const Route& route, const QVariant& given, QVariantMap& properties)
{
    // An object passed from QML may arrive still wrapped as a JavaScript value.
    const QVariant extra
        = given.metaType() == QMetaType::fromType<QJSValue>() ? given.value<QJSValue>().toVariant() : given;
    // A route without an extra ignores whatever was passed.
    if (route.extraShape == ExtraShape::none) {
        return true;
    }
    if (route.extraShape == ExtraShape::text) {
        if (!hasType(extra, Type::text)) {
            return false;
        }
        // The whole extra is the string, stored under the route's first field name; text routes
        // rely on listing one field.
        properties.insert(route.fields.front().name, extra);
        return true;
    }
    // A map extra must be exactly a QVariantMap; a hash or list fails the navigation.
    if (extra.metaType() != QMetaType::fromType<QVariantMap>()) {
        return false;
    }
    const QVariantMap values = extra.toMap();
    // Keys not listed in the route are dropped. For /send/result, {success: true} yields success
    // true, txhash "" and error "".
    for (const ExtraField& field : route.fields) {
        const QVariant value = values.value(field.name);
        if (isAbsent(value)) {
            if (field.required) {
                return false;
            }
            properties.insert(field.name, QString());
        } else if (hasType(value, field.type)) {
            properties.insert(field.name, value);
        } else {
            // One wrongly typed field fails the whole navigation, even an optional one.
            return false;
        }
    }
    return true;
}

} // namespace

Page RouteTable::errorPage(const QString& path, const QString& message)
{
    return { path, errorViewUrl(), { { QStringLiteral("path"), path }, { QStringLiteral("message"), message } },
        homePath };
}

const std::vector<Route>& RouteTable::routes()
{
    // The table is built on the first call only; C++ makes that initialisation happen once.
    static const std::vector<Route> table = buildRoutes();
    return table;
}

Page RouteTable::resolve(const QString& path, const QVariant& extra)
{
    for (const Route& route : routes()) {
        std::optional<QVariantMap> properties = matchPath(route.path, path);
        if (!properties) {
            continue;
        }
        // properties already holds the path parameters; an extra field of the same name replaces
        // one.
        if (!readExtra(route, extra, *properties)) {
            return errorPage(path, QStringLiteral("This page is missing what it needs to open."));
        }
        // Fixed values go in last, so they win over any same-named path parameter or extra field.
        for (auto it = route.fixed.cbegin(); it != route.fixed.cend(); ++it) {
            properties->insert(it.key(), it.value());
        }
        return { path, screenUrl(route), *properties, route.parent };
    }
    return errorPage(path, QStringLiteral("There is no page here."));
}

QUrl RouteTable::screenUrl(const Route& route)
{
    // Area "send" and screen "SendScreen" give "screens/send/SendScreen.qml".
    return qmlFileUrl(QStringLiteral("screens/") + route.area + u'/' + route.screen + QStringLiteral(".qml"));
}

QUrl RouteTable::errorViewUrl()
{
    return qmlFileUrl(QStringLiteral("RouteErrorView.qml"));
}

} // namespace tesku
