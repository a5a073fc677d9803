#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace tesku::screens {

/// What names a control: its objectName, or else its QML type; and the objectNames of the items
/// it lies in, the nearest first.
struct ControlIdentity {
    QString own;
    /// Whether `own` says only what the control is, not which: a type, or the name Qt gives a
    /// part of its own controls ("image", "label").
    bool ownIsGeneric = false;
    QStringList namedAbove;
};

/// A name for each of `controls`, in their order, unique among them and as short as that
/// allows: a generic name always after the nearest objectName above it ("sendForm/ScrollBar",
/// "backButton/image"), an objectName alone while no other control shares it, and after as many
/// objectNames above it as tell them apart; where even those cannot, as for the rows of a list,
/// "#2", "#3"... follow in order.
[[nodiscard]] QStringList uniqueNames(const std::vector<ControlIdentity>& controls);

} // namespace tesku::screens
