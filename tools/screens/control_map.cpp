#include "control_map.h"

#include "control_names.h"
#include "shown_items.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlContext>
#include <QQuickItem>
#include <QRegularExpression>
#include <QStringList>

namespace tesku::screens {

namespace {

// Qt names the item holding a page's or a window's content after the type of its owner
// ("GovernanceScreen", "Main"): a name of its own would only repeat the owner's.
QString givenName(const QQuickItem& item)
{
    return item.inherits("QQuickContentItem") ? QString() : item.objectName();
}

bool isControl(const QQuickItem& item)
{
    return item.inherits("QQuickControl") || !givenName(item).isEmpty();
}

// A type made in QML is known to the meta-object system as "Button_QMLTYPE_12", and one made in
// C++ by its class, "QQuickText": both read better without the decoration.
QString qmlTypeName(const QQuickItem& item)
{
    static const QRegularExpression decoration(QStringLiteral("^QQuick|_QML(TYPE)?_\\d+$"));
    return QString::fromLatin1(item.metaObject()->className()).remove(decoration);
}

// An item Qt makes in C++ as a part of its controls, such as a button's "image", has no QML
// context: its name says what it is, not which one.
bool isQtPart(const QQuickItem& item)
{
    return qmlContext(&item) == nullptr;
}

ControlIdentity identityOf(const QQuickItem& item, const QQuickItem& root)
{
    const QString name = givenName(item);
    ControlIdentity identity { name.isEmpty() ? qmlTypeName(item) : name, name.isEmpty() || isQtPart(item), {} };
    for (const QQuickItem* above = item.parentItem(); above != nullptr && above != &root; above = above->parentItem()) {
        if (const QString aboveName = givenName(*above); !aboveName.isEmpty()) {
            identity.namedAbove.append(aboveName);
        }
    }
    return identity;
}

QJsonObject toJson(const ControlArea& control)
{
    return { { QStringLiteral("name"), control.name }, { QStringLiteral("x"), control.area.x() },
        { QStringLiteral("y"), control.area.y() }, { QStringLiteral("width"), control.area.width() },
        { QStringLiteral("height"), control.area.height() } };
}

ControlArea controlFromJson(const QJsonObject& json)
{
    return { json.value(QStringLiteral("name")).toString(),
        QRectF(json.value(QStringLiteral("x")).toDouble(), json.value(QStringLiteral("y")).toDouble(),
            json.value(QStringLiteral("width")).toDouble(), json.value(QStringLiteral("height")).toDouble()) };
}

} // namespace

ControlMap controlMapOf(QQuickWindow& window)
{
    ControlMap map { window.size(), {} };
    std::vector<ControlIdentity> identities;
    QQuickItem& root = *window.contentItem();
    forEachShownItem(root, QRectF(QPointF(), map.window), [&](const ShownItem& shown) {
        if (isControl(shown.item) && !shown.area.isEmpty()) {
            identities.push_back(identityOf(shown.item, root));
            map.controls.push_back({ QString(), shown.area });
        }
    });
    const QStringList names = uniqueNames(identities);
    for (std::size_t index = 0; index < map.controls.size(); ++index) {
        map.controls[index].name = names[static_cast<qsizetype>(index)];
    }
    return map;
}

QString controlMapFile(const QString& pictureName)
{
    return pictureName + QStringLiteral(".controls.json");
}

bool writeControlMap(const ControlMap& map, const QString& path)
{
    QJsonArray controls;
    for (const ControlArea& control : map.controls) {
        controls.append(toJson(control));
    }
    const QJsonObject json { { QStringLiteral("windowWidth"), map.window.width() },
        { QStringLiteral("windowHeight"), map.window.height() }, { QStringLiteral("controls"), controls } };
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(QJsonDocument(json).toJson()) != -1
        && file.flush();
}

std::optional<ControlMap> readControlMap(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject json = document.object();
    ControlMap map { QSizeF(json.value(QStringLiteral("windowWidth")).toDouble(),
                         json.value(QStringLiteral("windowHeight")).toDouble()),
        {} };
    for (const QJsonValue control : json.value(QStringLiteral("controls")).toArray()) {
        map.controls.push_back(controlFromJson(control.toObject()));
    }
    return map;
}

} // namespace tesku::screens
