#pragma once

#include <QImage>
#include <QQuickItem>
#include <QRect>
#include <QRectF>

#include <functional>

namespace tesku::screens {

/// An item as the window shows it.
struct ShownItem {
    QQuickItem& item;
    /// Its own opacity times its ancestors'.
    double opacity;
    /// The part of it, in scene coordinates, that no clipping ancestor (nor the window) cuts off.
    QRectF area;
};

/// Calls `visit` for `root` and each item under it, parents first, that the window shows: an
/// item that is hidden or all but transparent is skipped with everything under it. `viewport`
/// is the window's own rectangle in scene coordinates.
void forEachShownItem(QQuickItem& root, const QRectF& viewport, const std::function<void(const ShownItem&)>& visit);

/// How many pixels of `picture`, taken of a window `windowWidth` wide, make one unit of its scene.
[[nodiscard]] double pixelsPerPoint(const QImage& picture, double windowWidth);

/// Where `area` of the scene lies in a picture with `scale` pixels to a unit of the scene.
[[nodiscard]] QRect pixelsOf(const QRectF& area, double scale);

} // namespace tesku::screens
