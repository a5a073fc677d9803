// Compares each picture tesku-screens (or tesku-qml-picture) drew with OpenGL to its twin drawn
// with the software scene graph, control by control; fails naming each control the software
// one draws in another colour, as where it leaves out what Qt Quick draws with shaders.
#include "renderer_difference.h"

#include <QDir>

#include <iostream>

namespace {

using tesku::screens::ControlColours;
using tesku::screens::RendererComparison;

void report(const ControlColours& difference)
{
    std::cerr << difference.picture.toStdString() << ": " << difference.control.toStdString() << " draws "
              << difference.withOpenGl.name().toStdString() << " with OpenGL but "
              << difference.withSoftware.name().toStdString() << " with software" << std::endl;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::cerr << "usage: tesku-renderer-check PICTURE_DIRECTORY" << std::endl;
        return 2;
    }
    const RendererComparison comparison = tesku::screens::compareRenderers(QDir(QString::fromLocal8Bit(argv[1])));
    for (const QString& problem : comparison.problems) {
        std::cerr << "tesku-renderer-check: " << problem.toStdString() << std::endl;
    }
    for (const ControlColours& difference : comparison.differences) {
        report(difference);
    }
    std::cout << comparison.differences.size() << " controls differ in " << comparison.pairs << " pairs of pictures"
              << std::endl;
    if (comparison.pairs == 0) {
        std::cerr << "tesku-renderer-check: no pair of pictures in " << argv[1] << std::endl;
    }
    const bool same = comparison.pairs > 0 && comparison.problems.isEmpty() && comparison.differences.empty();
    return same ? 0 : 1;
}
