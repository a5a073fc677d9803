/*
 * Builds the names under which a scene's picture is stored and writes the picture with its control
 * map beside it; pictureName then pictureFileName give SCENE-WIDTHxHEIGHT-RENDERER.
 */
#include "picture_files.h"

#include "control_map.h"

namespace tesku::screens {

QString pictureName(const QString& scene, QSize size)
{
    // Scene "home" in an 800 by 600 window gives "home-800x600".
    return scene + u'-' + QString::number(size.width()) + u'x' + QString::number(size.height());
}

QString pictureFileName(const QString& picture, Renderer renderer)
{
    return picture + u'-' + nameOf(renderer);
}

bool savePicture(QQuickWindow& window, const QImage& picture, const QDir& directory, const QString& fileName)
{
    // The && skips writing the control map when the PNG cannot be saved.
    return picture.save(directory.filePath(fileName + QStringLiteral(".png")))
        && writeControlMap(controlMapOf(window), directory.filePath(controlMapFile(fileName)));
}

} // namespace tesku::screens
