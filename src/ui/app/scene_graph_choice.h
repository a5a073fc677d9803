#pragma once

namespace tesku {

/// Where the only OpenGL is one emulated on the processor (virtual machines, remote desktops),
/// makes Qt Quick draw with its own software scene graph: the same pictures for far less
/// memory and a faster start. A backend the person asked for (`QT_QUICK_BACKEND`,
/// `QSG_RHI_BACKEND`) is left alone. Call it once the application exists, before any window.
void chooseSceneGraph();

} // namespace tesku
