// Draws one QML file into a picture and the map of its controls, as tesku-screens draws a
// screen: scenes small enough to know what the checks must find in them.
#include "picture_files.h"
#include "renderer.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQuickView>
#include <QTest>

#include <iostream>

namespace {

namespace screens = tesku::screens;
using screens::Renderer;

int drawScene(const QFileInfo& scene, const QDir& output, Renderer renderer)
{
    QQuickView view;
    // The window takes the root item's size, so the size later put into the file name is the
    // scene's own.
    view.setResizeMode(QQuickView::SizeViewToRootObject);
    view.setSource(QUrl::fromLocalFile(scene.absoluteFilePath()));
    // A scene with QML errors leaves the view not Ready, and then nothing is drawn or written.
    if (view.status() != QQuickView::Ready) {
        std::cerr << "tesku-qml-picture: cannot load " << scene.filePath().toStdString() << std::endl;
        return 1;
    }
    view.show();
    // Grabbing waits until the window is exposed. A window drawn with the other graphics API is
    // refused, so the renderer named in the file is the one that drew it.
    if (!QTest::qWaitForWindowExposed(&view) || !screens::drawsWith(view, renderer)) {
        std::cerr << "tesku-qml-picture: no window drawn with " << screens::nameOf(renderer).toStdString() << std::endl;
        return 1;
    }
    // "panel.qml" shown at 400 by 300 with software gives "panel-400x300-software"; baseName keeps
    // only the part before the first dot.
    const QString fileName = screens::pictureFileName(screens::pictureName(scene.baseName(), view.size()), renderer);
    if (!screens::savePicture(view, view.grabWindow(), output, fileName)) {
        std::cerr << "tesku-qml-picture: cannot write " << fileName.toStdString() << " into "
                  << output.path().toStdString() << std::endl;
        return 1;
    }
    // Prints the written picture's path so a caller can pick it up.
    std::cout << output.filePath(fileName).toStdString() << ".png" << std::endl;
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    const QGuiApplication application(argc, argv);
    // Exactly three arguments are needed. A wrong count or an unknown renderer name both end in
    // usage and exit code 2, apart from the 1 of drawing failures.
    const std::optional<Renderer> renderer
        = argc == 4 ? screens::rendererNamed(QString::fromLatin1(argv[3])) : std::nullopt;
    if (!renderer) {
        std::cerr << "usage: tesku-qml-picture QML_FILE OUTPUT_DIRECTORY opengl|software" << std::endl;
        return 2;
    }
    // This must run before drawScene makes its QQuickView, since the graphics API is read when the
    // first window is made.
    screens::drawWith(*renderer);
    return drawScene(QFileInfo(QString::fromLocal8Bit(argv[1])), QDir(QString::fromLocal8Bit(argv[2])), *renderer);
}
