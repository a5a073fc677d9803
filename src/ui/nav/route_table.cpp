/*
 * Turns a path and an optional extra into a Page. resolve tries routes in table order, matching
 * the path segment by segment while collecting ":name" parameters. It then checks the extra
 * against the matched route and merges its fields into those arguments. A path that no route
 * matches, or an extra that does not fit, yields an error page under home. The first route that
 * matches decides, even when its extra is then rejected.
 */
#include "ui/nav/route_table.h"

#include "ui/nav/paths.h"
#include "ui/nav/qml_files.h"

#include <QJSValue>
#include <QStringList>

#include <optional>

namespace tesku {

namespace {

using Type = ExtraField::Type;

/// The path parameters of `path` under `pattern`, or nothing when it does not match.
std::optional<QVariantMap> matchPath(const QString& pattern, const QString& path)
{
    const QStringList patternSegments = pattern.split(u'/');
    // Splitting keeps empty segments: "/miners" gives two parts and "/miners/" three, so a
    // trailing slash does not match.
    const QStringList pathSegments = path.split(u'/');
    if (patternSegments.size() != pathSegments.size()) {
        return std::nullopt;
    }
    QVariantMap parameters;
    for (qsizetype i = 0; i < patternSegments.size(); ++i) {
        const QString& expected = patternSegments[i];
        const QString& actual = pathSegments[i];
        // Pattern "/wallet/:id" with "/wallet/a%20b" yields {id: "a b"}, percent-decoded.
        if (expected.startsWith(u':')) {
            // An empty segment never fills a parameter, so "/wallet/" does not match
            // "/wallet/:id".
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
    // The meta type must match exactly: only QString counts as text and only bool as a flag, so an
    // int or the string "true" fails.
    return value.metaType() == (type == Type::text ? QMetaType::fromType<QString>() : QMetaType::fromType<bool>());
}

bool isAbsent(const QVariant& value)
{
    // A null QVariant counts as absent too, so a QML null takes the same path as a missing key.
    return !value.isValid() || value.isNull();
}

/// Adds the extra's fields to `arguments`; false when a required one is missing or any has
/// the wrong type.
bool readExtra(const Route& route, const QVariant& given, QVariantMap& arguments)
{
    // An object passed from QML may arrive still wrapped as a JavaScript value.
    const QVariant extra
        = given.metaType() == QMetaType::fromType<QJSValue>() ? given.value<QJSValue>().toVariant() : given;
    // Routes without an extra accept anything given and ignore it.
    if (route.extraShape == ExtraShape::none) {
        return true;
    }
    if (route.extraShape == ExtraShape::text) {
        if (!hasType(extra, Type::text)) {
            return false;
        }
        // The text shape stores the whole extra under the first declared field's name; front()
        // needs that route to declare at least one field.
        arguments.insert(route.fields.front().name, extra);
        return true;
    }
    // The map shape accepts only a QVariantMap; keys not declared in fields are ignored.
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
            // A missing optional field gets false or empty text, so a controller finds every
            // declared field present.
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
        .parent = paths::home };
}

RouteTable::RouteTable(std::vector<Route> routes)
    : m_routes(std::move(routes))
{
}

Page RouteTable::resolve(const QString& path, const QVariant& extra) const
{
    for (const Route& route : m_routes) {
        std::optional<QVariantMap> arguments = matchPath(route.path, path);
        if (!arguments) {
            continue;
        }
        if (!readExtra(route, extra, *arguments)) {
            return errorPage(path, QStringLiteral("This page is missing what it needs to open."));
        }
        // Values reach the page through arguments, not properties. route points into m_routes and
        // stays valid while this table lives unchanged.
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
    // Folder "miners/grant" and screen "GrantScreen" give
    // "qrc:/Tesku/Wallet/miners/grant/GrantScreen.qml".
    return qmlFileUrl(route.folder + u'/' + route.screen + QStringLiteral(".qml"));
}

QUrl RouteTable::errorViewUrl()
{
    return qmlFileUrl(QStringLiteral("nav/RouteErrorView.qml"));
}

} // namespace tesku
