#include "control_names.h"

#include <QHash>

#include <algorithm>
#include <iterator>

namespace tesku::screens {

namespace {

// A control's name with the `depth` nearest objectNames above it in front.
QString qualified(const ControlIdentity& control, qsizetype depth)
{
    QStringList path = control.namedAbove.first(depth);
    std::reverse(path.begin(), path.end());
    path.append(control.own);
    return path.join(u'/');
}

qsizetype shortestDepth(const ControlIdentity& control)
{
    return control.ownIsGeneric ? std::min<qsizetype>(1, control.namedAbove.size()) : 0;
}

QHash<QString, int> uses(const std::vector<ControlIdentity>& controls, const std::vector<qsizetype>& depths)
{
    QHash<QString, int> counts;
    for (std::size_t index = 0; index < controls.size(); ++index) {
        ++counts[qualified(controls[index], depths[index])];
    }
    return counts;
}

// Takes one more objectName above for every control whose name another one shares and that has
// one left; false when no name changed.
bool qualifyShared(const std::vector<ControlIdentity>& controls, std::vector<qsizetype>& depths)
{
    const QHash<QString, int> counts = uses(controls, depths);
    bool changed = false;
    for (std::size_t index = 0; index < controls.size(); ++index) {
        if (counts.value(qualified(controls[index], depths[index])) > 1
            && depths[index] < controls[index].namedAbove.size()) {
            ++depths[index];
            changed = true;
        }
    }
    return changed;
}

} // namespace

QStringList uniqueNames(const std::vector<ControlIdentity>& controls)
{
    std::vector<qsizetype> depths;
    depths.reserve(controls.size());
    std::transform(controls.cbegin(), controls.cend(), std::back_inserter(depths), shortestDepth);
    bool changed = true;
    while (changed) {
        changed = qualifyShared(controls, depths);
    }
    // Controls no path tells apart, as a list's rows, read best by their short name and a number.
    const QHash<QString, int> counts = uses(controls, depths);
    for (std::size_t index = 0; index < controls.size(); ++index) {
        if (counts.value(qualified(controls[index], depths[index])) > 1) {
            depths[index] = shortestDepth(controls[index]);
        }
    }
    QStringList names;
    QHash<QString, int> seen;
    for (std::size_t index = 0; index < controls.size(); ++index) {
        const QString name = qualified(controls[index], depths[index]);
        const int count = ++seen[name];
        names.append(count == 1 ? name : name + u'#' + QString::number(count));
    }
    return names;
}

} // namespace tesku::screens
