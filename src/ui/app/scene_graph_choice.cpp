#include "ui/app/scene_graph_choice.h"

#include <QDir>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtGlobal>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace tesku {

namespace {

bool xServerOffers(xcb_connection_t* connection, const char* extension)
{
    const auto nameLength = static_cast<std::uint16_t>(std::strlen(extension));
    const xcb_query_extension_cookie_t asked = xcb_query_extension(connection, nameLength, extension);
    const std::unique_ptr<xcb_query_extension_reply_t, decltype(&std::free)> reply(
        xcb_query_extension_reply(connection, asked, nullptr), &std::free);
    return reply != nullptr && reply->present != 0;
}

// Told without loading any OpenGL driver: that alone would cost more memory and start-up time
// than the software scene graph saves. A GPU is reached through a render node, and an X server
// hands one out to its clients only through DRI3 or DRI2; without either, Mesa rasterises on
// the processor (Xvfb, most remote desktops, virtual machines without 3D).
bool openGlIsEmulated()
{
    if (qEnvironmentVariableIntValue("LIBGL_ALWAYS_SOFTWARE") != 0) {
        return true;
    }
    if (QDir(QStringLiteral("/dev/dri")).entryList({ QStringLiteral("renderD*") }, QDir::System).isEmpty()) {
        return true;
    }
    if (const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        return !xServerOffers(x11->connection(), "DRI3") && !xServerOffers(x11->connection(), "DRI2");
    }
    return false;
}

} // namespace

void chooseSceneGraph()
{
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QSG_RHI_BACKEND")) {
        return;
    }
    if (openGlIsEmulated()) {
        qInfo("No OpenGL but a software one here: drawing with the software scene graph");
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }
}

} // namespace tesku
