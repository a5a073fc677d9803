/*
 * Finds texts and icons that read too faintly in a rendered window. lowContrast picks the root to
 * walk: the modal dimming overlay when there is one, the content item otherwise. lowContrastOf
 * then checks each shown item. It samples the most common colour in a thin ring around the item in
 * the picture and blends the item's declared colour over it, at the colour's alpha times the
 * item's opacity. The WCAG ratio of the two is then compared against the item's threshold.
 */
#include "contrast_check.h"

#include "shown_items.h"

#include <QFont>
#include <QHash>
#include <QQuickItem>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <optional>

namespace tesku::screens {

namespace {

constexpr double textContrast = 4.5;
constexpr double largeContrast = 3.0;
constexpr double largePixels = 24.0;
constexpr double largeBoldPixels = 18.66;
// 12 pt is 16 px at 96 dpi.
constexpr double pointsToPixels = 96.0 / 72.0;
// Items narrower or shorter than this, in window units, are skipped as too small to be read.
constexpr qreal smallestReadable = 4.0;

double linear(double channel)
{
    // Decodes one sRGB channel to linear light: 0.5 becomes about 0.214.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& color)
{
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

QColor over(const QColor& top, double alpha, const QColor& bottom)
{
    // Plain alpha blending per channel: white at 0.5 over black gives mid grey, 0.5.
    const auto mix = [alpha](float upper, float lower) {
        return alpha * static_cast<double>(upper) + (1.0 - alpha) * static_cast<double>(lower);
    };
    return QColor::fromRgbF(static_cast<float>(mix(top.redF(), bottom.redF())),
        static_cast<float>(mix(top.greenF(), bottom.greenF())), static_cast<float>(mix(top.blueF(), bottom.blueF())));
}

constexpr int ringWidth = 2;

// The colour most pixels show in a thin ring just around `area`: what lies under an item is
// seen best beside its strokes, and a filled icon covers most of its own box.
QColor around(const QImage& picture, const QRect& area)
{
    QHash<QRgb, int> counts;
    const QRect outer = area.adjusted(-ringWidth, -ringWidth, ringWidth, ringWidth).intersected(picture.rect());
    for (int y = outer.top(); y <= outer.bottom(); ++y) {
        for (int x = outer.left(); x <= outer.right(); ++x) {
            if (!area.contains(x, y)) {
                // Alpha is forced opaque, so pixels that differ only in alpha count as one colour.
                // A tie goes to whichever colour the hash yields first.
                ++counts[picture.pixel(x, y) | 0xFF000000U];
            }
        }
    }
    const auto most = std::max_element(counts.cbegin(), counts.cend());
    // A ring with no pixels, as when the item covers the whole picture, gives an invalid colour.
    return most == counts.cend() ? QColor() : QColor::fromRgb(most.key());
}

// The overlay of popups when a modal one dims the page: only what it shows is seen as drawn.
QQuickItem* dimmingOverlay(QQuickWindow& window)
{
    for (QQuickItem* child : window.contentItem()->childItems()) {
        if (!child->inherits("QQuickOverlay") || !child->isVisible()) {
            continue;
        }
        const QList<QQuickItem*> shown = child->childItems();
        // A visible child other than a popup is taken as the dimmer, so an overlay holding only
        // non-modal popups does not hide the page.
        if (std::any_of(shown.cbegin(), shown.cend(),
                [](const QQuickItem* item) { return item->isVisible() && !item->inherits("QQuickPopupItem"); })) {
            return child;
        }
    }
    return nullptr;
}

bool isLarge(const QQuickItem& text)
{
    const auto font = text.property("font").value<QFont>();
    // pixelSize is not positive when the font was set in points, so the point size is converted:
    // 14 pt bold is 18.67 px and counts as large.
    const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * pointsToPixels;
    return pixels >= largePixels || (font.weight() >= QFont::DemiBold && pixels >= largeBoldPixels);
}

/// A text or icon, and the contrast it needs to be read.
struct Readable {
    QString what;
    double needed;
};

std::optional<Readable> readable(const QQuickItem& item)
{
    if (item.inherits("QQuickText") || item.inherits("QQuickTextInput") || item.inherits("QQuickTextEdit")) {
        const QString text = item.property("text").toString();
        // Blank text draws nothing to read.
        if (text.trimmed().isEmpty()) {
            return std::nullopt;
        }
        return Readable { text, isLarge(item) ? largeContrast : textContrast };
    }
    if (item.inherits("QQuickIconImage")) {
        return Readable { QStringLiteral("icon ") + item.property("source").toUrl().fileName(), largeContrast };
    }
    return std::nullopt;
}

// Says the text or icon `shown` when it reads below its needed contrast in `picture`.
std::optional<LowContrast> lowContrastOf(const ShownItem& shown, const QImage& picture, double scale)
{
    const QQuickItem& item = shown.item;
    // Both sides must reach smallestReadable, so an item 3 units tall is skipped.
    if (!item.isEnabled() || shown.area.width() < smallestReadable || shown.area.height() < smallestReadable) {
        return std::nullopt;
    }
    const std::optional<Readable> read = readable(item);
    const auto color = item.property("color").value<QColor>();
    // Items without a valid colour property, or whose colour is fully transparent, are not
    // checked.
    if (!read || !color.isValid() || color.alpha() == 0) {
        return std::nullopt;
    }
    const QColor background = around(picture, pixelsOf(shown.area, scale));
    // A colour alpha of 0.8 at opacity 0.5 lays the colour over the background at 0.4.
    const QColor foreground = over(color, static_cast<double>(color.alphaF()) * shown.opacity, background);
    const double ratio = contrastRatio(foreground, background);
    if (ratio >= read->needed) {
        return std::nullopt;
    }
    // The description is cut to 40 characters.
    return LowContrast { read->what.left(40), ratio, read->needed, foreground, background };
}

} // namespace

double contrastRatio(const QColor& one, const QColor& other)
{
    const double lighter = std::max(luminance(one), luminance(other));
    const double darker = std::min(luminance(one), luminance(other));
    // White on black gives 1.05 / 0.05 = 21, and equal colours give 1.
    return (lighter + 0.05) / (darker + 0.05);
}

std::vector<LowContrast> lowContrast(QQuickWindow& window, const QImage& picture)
{
    // scale relates picture pixels to the window width, so item areas in window units can be
    // mapped into the picture.
    const double scale = pixelsPerPoint(picture, window.width());
    QQuickItem* overlay = dimmingOverlay(window);
    std::vector<LowContrast> found;
    forEachShownItem(overlay != nullptr ? *overlay : *window.contentItem(),
        QRectF(0, 0, window.width(), window.height()), [&](const ShownItem& shown) {
            if (std::optional<LowContrast> low = lowContrastOf(shown, picture, scale)) {
                found.push_back(*low);
            }
        });
    return found;
}

} // namespace tesku::screens
