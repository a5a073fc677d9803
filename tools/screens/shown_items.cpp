/*
 * Walks a Qt Quick item tree, handing on each item the window shows with its combined opacity and
 * its scene area cut by clipping ancestors, and maps scene rectangles onto picture pixels. Opacity
 * and clip flow down from parent to child, so one faint or hidden item prunes its whole subtree.
 */
#include "shown_items.h"

#include <algorithm>

namespace tesku::screens {

namespace {

// Below this an item is not seen, though Qt still counts it as visible.
constexpr double invisibleOpacity = 0.05;

void visitShown(QQuickItem& item, double opacity, QRectF visible, const std::function<void(const ShownItem&)>& visit)
{
    // Opacities multiply down the tree: a child at 0.5 under a parent at 0.2 shows at 0.1.
    const double shown = opacity * item.opacity();
    if (!item.isVisible() || shown < invisibleOpacity) {
        return;
    }
    const QRectF area = item.mapRectToScene(item.boundingRect());
    // Only a clipping item narrows what its descendants may show; its own area is cut just by its
    // ancestors' clips.
    if (item.clip()) {
        visible = visible.intersected(area);
    }
    visit({ item, shown, area.intersected(visible) });
    for (QQuickItem* child : item.childItems()) {
        visitShown(*child, shown, visible, visit);
    }
}

} // namespace

void forEachShownItem(QQuickItem& root, const QRectF& viewport, const std::function<void(const ShownItem&)>& visit)
{
    visitShown(root, 1.0, viewport, visit);
}

double pixelsPerPoint(const QImage& picture, double windowWidth)
{
    // A width below 1 counts as 1, so a zero-width window divides by nothing; a 1600-pixel picture
    // of an 800-wide window gives 2.
    return picture.width() / std::max(1.0, windowWidth);
}

QRect pixelsOf(const QRectF& area, double scale)
{
    // Each value is truncated toward zero on its own, so the right and bottom edges may fall a
    // pixel short.
    return { static_cast<int>(area.left() * scale), static_cast<int>(area.top() * scale),
        static_cast<int>(area.width() * scale), static_cast<int>(area.height() * scale) };
}

} // namespace tesku::screens
