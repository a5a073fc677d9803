#pragma once

#include <QQuickWindow>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

namespace tesku::screens {

/// A control as a window shows it.
struct ControlArea {
    /// Its objectName, or its QML type, after as many objectNames of the items it lies in as
    /// make it unique in its window (see `uniqueNames`).
    QString name;
    /// The part of it the window shows, in scene coordinates.
    QRectF area;
};

/// Where a window's controls lie: what a picture of it is read with.
struct ControlMap {
    QSizeF window;
    std::vector<ControlArea> controls;
};

/// Every control `window` shows: the items that are Qt Quick controls, and those with an
/// objectName (which the screens give the parts that matter to them).
[[nodiscard]] ControlMap controlMapOf(QQuickWindow& window);

/// The name of the file beside the picture `pictureName` (without its ".png") with its map.
[[nodiscard]] QString controlMapFile(const QString& pictureName);

/// Writes `map` as JSON into `path`; false when it cannot.
[[nodiscard]] bool writeControlMap(const ControlMap& map, const QString& path);

/// The map written into `path`, if it can be read.
[[nodiscard]] std::optional<ControlMap> readControlMap(const QString& path);

} // namespace tesku::screens
