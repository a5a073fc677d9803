/*
 * Maps the two renderers to their command-line names and Qt Quick graphics APIs, sets the API for
 * the whole process, and checks which API a shown window actually uses.
 */
#include "renderer.h"

#include <QSGRendererInterface>

namespace tesku::screens {

namespace {

QSGRendererInterface::GraphicsApi graphicsApiOf(Renderer renderer)
{
    // Any value other than OpenGl maps to the software API.
    return renderer == Renderer::OpenGl ? QSGRendererInterface::OpenGL : QSGRendererInterface::Software;
}

} // namespace

std::optional<Renderer> rendererNamed(QStringView name)
{
    // Names are matched exactly, so "OpenGL" or "SOFTWARE" yields nullopt.
    for (const Renderer renderer : { Renderer::OpenGl, Renderer::Software }) {
        if (name == nameOf(renderer)) {
            return renderer;
        }
    }
    return std::nullopt;
}

QString nameOf(Renderer renderer)
{
    return renderer == Renderer::OpenGl ? QStringLiteral("opengl") : QStringLiteral("software");
}

void drawWith(Renderer renderer)
{
    QQuickWindow::setGraphicsApi(graphicsApiOf(renderer));
}

bool drawsWith(QQuickWindow& window, Renderer renderer)
{
    const QSGRendererInterface* drawing = window.rendererInterface();
    // A null renderer interface counts as a mismatch rather than being dereferenced.
    return drawing != nullptr && drawing->graphicsApi() == graphicsApiOf(renderer);
}

} // namespace tesku::screens
