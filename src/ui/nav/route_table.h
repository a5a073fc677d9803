#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

namespace tesku {

class Providers;
class Router;

/// How a route reads the extra value handed along with a navigation.
enum class ExtraShape {
    none, ///< the route takes no extra; one given is ignored
    text, ///< the extra is a string, handed on under the route's single field name
    map, ///< the extra is a map whose fields are handed on one by one
};

/// One value of a route's extra, handed to the screen as the property `name`.
struct ExtraField {
    enum class Type { text, flag };

    QString name;
    Type type;
    /// An absent or null optional text reaches the screen as "", a flag as false.
    bool required;

    /// A field the navigation must hand over.
    [[nodiscard]] static ExtraField needed(const QString& name, Type type = Type::text)
    {
        return { name, type, /*required=*/true };
    }
    /// A field the navigation may leave out.
    [[nodiscard]] static ExtraField optional(const QString& name, Type type = Type::text)
    {
        return { name, type, /*required=*/false };
    }
};

/// What a screen's controller is made from when its route opens.
struct ScreenContext {
    Providers& providers;
    Router& router;
    /// The route's path parameters and its extra's fields, by name.
    const QVariantMap& arguments;

    /// The text argument `name`; "" when absent.
    [[nodiscard]] QString text(const QString& name) const { return arguments.value(name).toString(); }
    /// The flag argument `name`; false when absent.
    [[nodiscard]] bool flag(const QString& name) const { return arguments.value(name).toBool(); }
};

/// Makes the controller of a route's screen.
using ControllerFactory = std::function<std::unique_ptr<QObject>(const ScreenContext&)>;

/// One entry of the route table. Each feature lists its own beside its screens.
struct Route {
    /// The path pattern; a segment ":id" matches any one non-empty segment.
    QString path;
    /// The screen's QML type, found at <folder>/<screen>.qml in the module.
    QString screen;
    /// The feature's folder in the module, as "home" or "miners/grant".
    QString folder;
    ExtraShape extraShape = ExtraShape::none;
    std::vector<ExtraField> fields {};
    /// Makes the screen's controller from the path parameters and the extra.
    ControllerFactory controller {};
    /// Where the screen's own back button goes when nothing is below it; empty for screens
    /// that only ever close themselves.
    QString parent {};
};

/// What a navigation shows: the QML to load and what its page and controller are given.
struct Page {
    /// The path navigated to.
    QString path;
    QUrl source;
    /// The properties the QML page is loaded with; the router adds the controller.
    QVariantMap properties;
    /// The route's parent for the back button; empty when it has none.
    QString parent;
    /// The path parameters and the extra's fields: the controller's to read, never the page's.
    QVariantMap arguments {};
    /// The route shown; null for the router's own error view.
    const Route* route = nullptr;
};

/// The screens a router can open, under their paths. Paths are matched in the table's order.
class RouteTable {
public:
    explicit RouteTable(std::vector<Route> routes);

    /// The routes in the order given.
    [[nodiscard]] const std::vector<Route>& routes() const noexcept { return m_routes; }

    /// The page for `path` and `extra`. A path parameter reaches the controller as a string,
    /// percent-decoded and otherwise unparsed. A path without a route, or a route whose extra is missing or of the
    /// wrong type, gives the error view, whose properties are `path` and `message`; its parent is the route's, or
    /// "/home".
    [[nodiscard]] Page resolve(const QString& path, const QVariant& extra) const;

    /// The QML file of a route's screen.
    [[nodiscard]] static QUrl screenUrl(const Route& route);

    /// The router's own view for a navigation that cannot show a screen.
    [[nodiscard]] static QUrl errorViewUrl();
    /// The router's own view for `path`, saying `message`; its back button goes home.
    [[nodiscard]] static Page errorPage(const QString& path, const QString& message);

private:
    std::vector<Route> m_routes;
};

} // namespace tesku
