#pragma once

#include <QColor>
#include <QImage>
#include <QQuickWindow>
#include <QString>

#include <vector>

namespace tesku::screens {

/// A text or icon that does not stand out enough from what lies under it.
struct LowContrast {
    QString what;
    double ratio = 0;
    double needed = 0;
    QColor foreground;
    QColor background;
};

/// Reads, from `picture` (the window's own rendering), how every visible text and icon of
/// `window` contrasts with what lies under it, by the WCAG 2 ratio: 4.5:1 for text, 3:1 for
/// large text (24 px, or 18.66 px bold) and icons. What lies under an item is the colour most
/// pixels show just around it; what it draws is its declared colour laid over that at its
/// opacity. Disabled controls are left out, as the guidelines leave them, and so is the page
/// under a modal dialog's dimming.
[[nodiscard]] std::vector<LowContrast> lowContrast(QQuickWindow& window, const QImage& picture);

/// The WCAG 2 contrast ratio of two opaque colours, from 1 to 21.
[[nodiscard]] double contrastRatio(const QColor& one, const QColor& other);

} // namespace tesku::screens
