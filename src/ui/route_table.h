#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include <vector>

namespace tesku {

/// The three uses of the PIN entry screen, handed to it as its `mode`.
enum class PinMode { login, verify, change };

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
    /// An absent or null optional text reaches the screen as "".
    bool required;
};

/// One entry of the route table.
struct Route {
    /// The path pattern; a segment ":id" matches any one non-empty segment.
    QString path;
    /// The screen's QML type, found at screens/<area>/<screen>.qml in the module.
    QString screen;
    QString area;
    ExtraShape extraShape = ExtraShape::none;
    std::vector<ExtraField> fields {};
    /// Properties that every page of this route gets (the PIN mode, the deposit flag).
    QVariantMap fixed {};
    /// Where the screen's own back button goes when nothing is below it; empty for screens
    /// that only ever close themselves.
    QString parent {};
};

/// What a navigation shows: the QML to load and the properties to load it with.
struct Page {
    /// The path navigated to.
    QString path;
    QUrl source;
    QVariantMap properties;
    /// The route's parent for the back button; empty when it has none.
    QString parent;
};

/// Every screen of the application under its path. Paths are matched in the table's order.
class RouteTable {
public:
    /// The routes in registration order.
    [[nodiscard]] static const std::vector<Route>& routes();

    /// The page for `path` and `extra`. A path parameter reaches the screen as a string,
    /// percent-decoded and otherwise unparsed. A path without a route, or a route whose extra
    /// is missing or of the wrong type, gives the error view, whose properties are `path` and
    /// `message` and whose parent is "/home".
    [[nodiscard]] static Page resolve(const QString& path, const QVariant& extra);

    /// The QML file of a route's screen.
    [[nodiscard]] static QUrl screenUrl(const Route& route);

    /// The router's own view for a navigation that cannot show a screen.
    [[nodiscard]] static QUrl errorViewUrl();
    /// The router's own view for `path`, saying `message`; its back button goes home.
    [[nodiscard]] static Page errorPage(const QString& path, const QString& message);
};

} // namespace tesku
