#pragma once

#include "ui/nav/route_table.h"

#include <QString>
#include <QVariant>

#include <utility>

namespace tesku::testing {

/// A navigation to `route` that its table entry accepts: "1" for a path parameter, and a
/// value of the right type for every field of its extra.
inline std::pair<QString, QVariant> sampleNavigation(const Route& route)
{
    QString path = route.path;
    path.replace(QStringLiteral(":id"), QStringLiteral("1"));
    QVariantMap fields;
    for (const ExtraField& field : route.fields) {
        fields.insert(
            field.name, field.type == ExtraField::Type::flag ? QVariant(true) : QVariant(QStringLiteral("x")));
    }
    if (route.extraShape == ExtraShape::text) {
        return { path, fields.first() };
    }
    return { path, route.extraShape == ExtraShape::map ? QVariant(fields) : QVariant() };
}

} // namespace tesku::testing
