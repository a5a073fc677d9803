#pragma once

#include "renderer.h"

#include <QDir>
#include <QImage>
#include <QQuickWindow>
#include <QSize>
#include <QString>

namespace tesku::screens {

/// The name of the picture of `scene` (with its theme, if any) in a window of `size`:
/// SCENE-WIDTHxHEIGHT.
[[nodiscard]] QString pictureName(const QString& scene, QSize size);

/// The file name, without ".png", of `picture` as `renderer` draws it: PICTURE-RENDERER.
[[nodiscard]] QString pictureFileName(const QString& picture, Renderer renderer);

/// Saves `picture`, just taken of `window`, as FILE_NAME.png in `directory`, and the map of the
/// controls it shows beside it (`controlMapFile`); false when either cannot be written.
[[nodiscard]] bool savePicture(
    QQuickWindow& window, const QImage& picture, const QDir& directory, const QString& fileName);

} // namespace tesku::screens
