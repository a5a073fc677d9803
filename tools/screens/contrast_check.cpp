#include "contrast_check.h"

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
constexpr double pointsToPixels = 96.0 / 72.0;
constexpr double invisibleOpacity = 0.05;
constexpr qreal smallestReadable = 4.0;

double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& color)
{
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

QColor over(const QColor& top, double alpha, const QColor& bottom)
{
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
                ++counts[picture.pixel(x, y) | 0xFF000000U];
            }
        }
    }
    const auto most = std::max_element(counts.cbegin(), counts.cend());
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
    const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * pointsToPixels;
    return pixels >= largePixels || (font.weight() >= QFont::DemiBold && pixels >= largeBoldPixels);
}

class Walk {
public:
    Walk(QQuickWindow& window, const QImage& picture)
        : m_picture(picture)
        , m_scale(picture.width() / std::max(1.0, static_cast<double>(window.width())))
    {
        QQuickItem* overlay = dimmingOverlay(window);
        visit(
            overlay != nullptr ? *overlay : *window.contentItem(), 1.0, QRectF(0, 0, window.width(), window.height()));
    }

    std::vector<LowContrast> found;

private:
    void visit(QQuickItem& item, double opacity, QRectF visible)
    {
        const double shown = opacity * item.opacity();
        if (!item.isVisible() || shown < invisibleOpacity || !item.isEnabled()) {
            return;
        }
        const QRectF area = item.mapRectToScene(item.boundingRect());
        if (item.clip()) {
            visible = visible.intersected(area);
        }
        check(item, shown, area.intersected(visible));
        for (QQuickItem* child : item.childItems()) {
            visit(*child, shown, visible);
        }
    }

    void check(const QQuickItem& item, double opacity, const QRectF& area)
    {
        if (area.width() < smallestReadable || area.height() < smallestReadable) {
            return;
        }
        std::optional<double> needed;
        QString what;
        if (item.inherits("QQuickText") || item.inherits("QQuickTextInput") || item.inherits("QQuickTextEdit")) {
            what = item.property("text").toString();
            if (what.trimmed().isEmpty()) {
                return;
            }
            needed = isLarge(item) ? largeContrast : textContrast;
        } else if (item.inherits("QQuickIconImage")) {
            what = QStringLiteral("icon ") + item.property("source").toUrl().fileName();
            needed = largeContrast;
        }
        const auto color = item.property("color").value<QColor>();
        if (!needed || !color.isValid() || color.alpha() == 0) {
            return;
        }
        const QRect pixels(static_cast<int>(area.left() * m_scale), static_cast<int>(area.top() * m_scale),
            static_cast<int>(area.width() * m_scale), static_cast<int>(area.height() * m_scale));
        const QColor background = around(m_picture, pixels);
        const QColor foreground = over(color, static_cast<double>(color.alphaF()) * opacity, background);
        const double ratio = contrastRatio(foreground, background);
        if (ratio < *needed) {
            found.push_back({ what.left(40), ratio, *needed, foreground, background });
        }
    }

    const QImage& m_picture;
    const double m_scale;
};

} // namespace

double contrastRatio(const QColor& one, const QColor& other)
{
    const double lighter = std::max(luminance(one), luminance(other));
    const double darker = std::min(luminance(one), luminance(other));
    return (lighter + 0.05) / (darker + 0.05);
}

std::vector<LowContrast> lowContrast(QQuickWindow& window, const QImage& picture)
{
    return Walk(window, picture).found;
}

} // namespace tesku::screens
