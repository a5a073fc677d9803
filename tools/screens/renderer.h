#pragma once

#include <QQuickWindow>
#include <QString>
#include <QStringView>

#include <optional>

namespace tesku::screens {

/// The two scene graphs a person's wallet may draw with: OpenGL where a GPU serves it, the
/// software one where OpenGL would only be emulated.
enum class Renderer { OpenGl, Software };

/// The renderer called `name` on a command line ("opengl" or "software"), if any.
[[nodiscard]] std::optional<Renderer> rendererNamed(QStringView name);

/// The command-line name of `renderer`, as pictures carry it in their file names.
[[nodiscard]] QString nameOf(Renderer renderer);

/// Makes every window of this process draw with `renderer`. Qt Quick reads it once, when the
/// first window is made: call it before that.
void drawWith(Renderer renderer);

/// Whether `window`, once shown, really draws with `renderer`: a picture said to be drawn by
/// one renderer must not silently come from the other.
[[nodiscard]] bool drawsWith(QQuickWindow& window, Renderer renderer);

} // namespace tesku::screens
