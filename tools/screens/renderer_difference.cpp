#include "renderer_difference.h"

#include "picture_files.h"
#include "shown_items.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>

namespace tesku::screens {

namespace {

// Eight levels of a channel make one shade; a control is reported when its colours differ by
// more than twelve levels in a channel, well past what two rasterisers' rounding leaves.
constexpr int shadeBits = 3;
constexpr int tolerance = 12;
constexpr std::size_t shadesPerChannel = 256 >> shadeBits;

std::size_t shadeOf(QRgb pixel)
{
    const auto shade = [](int channel) { return static_cast<std::size_t>(channel >> shadeBits); };
    return (shade(qRed(pixel)) * shadesPerChannel + shade(qGreen(pixel))) * shadesPerChannel + shade(qBlue(pixel));
}

// Calls `visit` with each pixel of `area`, which lies inside `pixels`, a picture in RGB32.
template <typename Visit> void forEachPixel(const QImage& pixels, const QRect& area, Visit visit)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        std::for_each(line + area.left(), line + area.right() + 1, visit);
    }
}

std::size_t commonestShade(const QImage& pixels, const QRect& area)
{
    std::vector<int> counts(shadesPerChannel * shadesPerChannel * shadesPerChannel);
    forEachPixel(pixels, area, [&counts](QRgb pixel) { ++counts[shadeOf(pixel)]; });
    return static_cast<std::size_t>(std::max_element(counts.cbegin(), counts.cend()) - counts.cbegin());
}

QColor meanOfShade(const QImage& pixels, const QRect& area, std::size_t shade)
{
    std::int64_t count = 0;
    std::array<std::int64_t, 3> sums {};
    forEachPixel(pixels, area, [&](QRgb pixel) {
        if (shadeOf(pixel) == shade) {
            ++count;
            sums[0] += qRed(pixel);
            sums[1] += qGreen(pixel);
            sums[2] += qBlue(pixel);
        }
    });
    const auto mean = [count](std::int64_t sum) { return static_cast<int>(sum / count); };
    return { mean(sums[0]), mean(sums[1]), mean(sums[2]) };
}

bool differVisibly(const QColor& one, const QColor& other)
{
    return std::abs(one.red() - other.red()) > tolerance || std::abs(one.green() - other.green()) > tolerance
        || std::abs(one.blue() - other.blue()) > tolerance;
}

// The name a control shares with the other rows of its list: "nodeRow#3" is one of "nodeRow".
QString familyOf(const QString& controlName)
{
    return controlName.section(u'#', 0, 0);
}

// Adds to `found` each member of `family` (indices into `drawn`) whose OpenGL colour no software
// colour of the family matches. Each software colour matches once: first to its own control,
// then, for the rows left, to any row of the family.
void addUnmatched(const std::vector<ControlColours>& drawn, const std::vector<std::size_t>& family,
    std::vector<ControlColours>& found)
{
    const auto alike = [&](std::size_t member, std::size_t other) {
        return !differVisibly(drawn[family[member]].withOpenGl, drawn[family[other]].withSoftware);
    };
    std::vector<bool> ownMatch(family.size());
    std::vector<bool> taken(family.size());
    for (std::size_t member = 0; member < family.size(); ++member) {
        ownMatch[member] = taken[member] = alike(member, member);
    }
    for (std::size_t member = 0; member < family.size(); ++member) {
        if (ownMatch[member]) {
            continue;
        }
        std::size_t other = 0;
        while (other < family.size() && (taken[other] || !alike(member, other))) {
            ++other;
        }
        if (other < family.size()) {
            taken[other] = true;
        } else {
            found.push_back(drawn[family[member]]);
        }
    }
}

std::optional<MappedPicture> loadMappedPicture(const QDir& directory, const QString& fileName)
{
    const QImage picture(directory.filePath(fileName + QStringLiteral(".png")));
    std::optional<ControlMap> map = readControlMap(directory.filePath(controlMapFile(fileName)));
    if (picture.isNull() || !map) {
        return std::nullopt;
    }
    return MappedPicture { picture.convertToFormat(QImage::Format_RGB32), std::move(*map) };
}

// Where the software picture shows each control: a change of data between the runs (a faster
// node, listed first) may have moved it.
QHash<QString, QRectF> areasByName(const ControlMap& map)
{
    QHash<QString, QRectF> areas;
    for (const ControlArea& control : map.controls) {
        areas.insert(control.name, control.area);
    }
    return areas;
}

// Each control of the OpenGL picture with its dominant colour there and in the software one,
// where both pictures show some of it.
std::vector<ControlColours> coloursOfControls(
    const QString& picture, const MappedPicture& withOpenGl, const MappedPicture& withSoftware)
{
    const double openGlScale = pixelsPerPoint(withOpenGl.picture, withOpenGl.map.window.width());
    const double softwareScale = pixelsPerPoint(withSoftware.picture, withSoftware.map.window.width());
    const QHash<QString, QRectF> softwareAreas = areasByName(withSoftware.map);
    std::vector<ControlColours> drawn;
    for (const ControlArea& control : withOpenGl.map.controls) {
        const QRectF softwareArea = softwareAreas.value(control.name, control.area);
        const ControlColours colours { picture, control.name,
            dominantColour(withOpenGl.picture, pixelsOf(control.area, openGlScale)),
            dominantColour(withSoftware.picture, pixelsOf(softwareArea, softwareScale)) };
        if (colours.withOpenGl.isValid() && colours.withSoftware.isValid()) {
            drawn.push_back(colours);
        }
    }
    return drawn;
}

// Compares the two pictures of `picture` in `directory`; false, with the reason in `problems`,
// when one of them or its map of controls is missing or unreadable.
bool comparePair(const QDir& directory, const QString& picture, RendererComparison& comparison)
{
    const std::optional<MappedPicture> withOpenGl
        = loadMappedPicture(directory, pictureFileName(picture, Renderer::OpenGl));
    const std::optional<MappedPicture> withSoftware
        = loadMappedPicture(directory, pictureFileName(picture, Renderer::Software));
    if (!withOpenGl || !withSoftware) {
        comparison.problems.append(picture + QStringLiteral(": no software twin, or a picture or map unreadable"));
        return false;
    }
    const std::vector<ControlColours> found = controlsDrawnDifferently(picture, *withOpenGl, *withSoftware);
    comparison.differences.insert(comparison.differences.end(), found.begin(), found.end());
    return true;
}

} // namespace

QColor dominantColour(const QImage& picture, const QRect& area)
{
    const QRect inside = area.intersected(picture.rect());
    if (inside.isEmpty()) {
        return {};
    }
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    return meanOfShade(pixels, inside, commonestShade(pixels, inside));
}

std::vector<ControlColours> controlsDrawnDifferently(
    const QString& picture, const MappedPicture& withOpenGl, const MappedPicture& withSoftware)
{
    const std::vector<ControlColours> drawn = coloursOfControls(picture, withOpenGl, withSoftware);
    std::vector<QString> familyNames;
    QHash<QString, std::vector<std::size_t>> families;
    for (std::size_t index = 0; index < drawn.size(); ++index) {
        const QString family = familyOf(drawn[index].control);
        if (!families.contains(family)) {
            familyNames.push_back(family);
        }
        families[family].push_back(index);
    }
    std::vector<ControlColours> found;
    for (const QString& family : familyNames) {
        addUnmatched(drawn, families.value(family), found);
    }
    return found;
}

RendererComparison compareRenderers(const QDir& directory)
{
    const QString openGlEnding = pictureFileName(QString(), Renderer::OpenGl) + QStringLiteral(".png");
    RendererComparison comparison;
    for (const QString& file : directory.entryList({ u'*' + openGlEnding }, QDir::Files, QDir::Name)) {
        if (comparePair(directory, file.chopped(openGlEnding.size()), comparison)) {
            ++comparison.pairs;
        }
    }
    return comparison;
}

} // namespace tesku::screens
