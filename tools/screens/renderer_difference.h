#pragma once

#include "control_map.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

namespace tesku::screens {

/// The colour a control shows most in the OpenGL picture and in its software twin.
struct ControlColours {
    /// The picture, without its renderer: SCENE-WIDTHxHEIGHT.
    QString picture;
    QString control;
    QColor withOpenGl;
    QColor withSoftware;
};

/// The colour most pixels of `area` in `picture` show. Pixels a shade apart count as one
/// colour, given as their mean: antialiasing and gradients tint a few pixels differently in
/// each renderer. Invalid when `area` shows no pixel of the picture.
[[nodiscard]] QColor dominantColour(const QImage& picture, const QRect& area);

/// A picture of a window with the map of the controls it shows.
struct MappedPicture {
    QImage picture;
    ControlMap map;
};

/// The controls of the OpenGL picture of `picture` whose dominant colours in the two pictures
/// differ by more than a shade in any channel. The pictures' contents need not be the same to
/// the pixel (a latency, a date, a random recovery phrase): what fills most of a control is
/// what tells a background or a fill that one renderer left out. Such data may also move a
/// control: each is read where its own picture shows it, and the rows of a list (controls
/// whose names differ only in their "#2", "#3"...) are compared as a set, a row reported when
/// no row of its list shows its colour with software.
[[nodiscard]] std::vector<ControlColours> controlsDrawnDifferently(
    const QString& picture, const MappedPicture& withOpenGl, const MappedPicture& withSoftware);

/// What comparing the pictures of a directory found.
struct RendererComparison {
    int pairs = 0;
    std::vector<ControlColours> differences;
    /// Pictures that could not be compared, and why.
    QStringList problems;
};

/// Compares each OpenGL picture of `directory`, with its map of controls, to its software twin.
[[nodiscard]] RendererComparison compareRenderers(const QDir& directory);

} // namespace tesku::screens
