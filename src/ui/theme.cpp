/*
 * Holds the dark flag, seeded from the application palette and then replaced by each scheme the
 * portal reports; every colour getter derives from that flag.
 */
#include "ui/theme.h"

#include <QGuiApplication>
#include <QPalette>

namespace tesku {

namespace {

constexpr float darkPrimaryLightness = 0.8F;

} // namespace

Theme::Theme(QObject* parent)
    : QObject(parent)
    , m_dark(isDarkPalette(QGuiApplication::palette()))
{
    connect(&m_portal, &ColorSchemePortal::schemeChanged, this, &Theme::apply);
    m_portal.start();
}

QColor Theme::primaryFor(bool dark)
{
    const QColor seedColor = QColor::fromRgba(seed);
    if (!dark) {
        return seedColor;
    }
    // Keeps the seed's hue and saturation and only fixes the lightness at 0.8.
    return QColor::fromHslF(seedColor.hslHueF(), seedColor.hslSaturationF(), darkPrimaryLightness);
}

bool Theme::isDarkPalette(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

void Theme::apply(ColorScheme scheme)
{
    // An unknown scheme falls back to comparing the palette's window and text colours.
    const bool dark
        = scheme == ColorScheme::unknown ? isDarkPalette(QGuiApplication::palette()) : scheme == ColorScheme::dark;
    if (dark != m_dark) {
        m_dark = dark;
        Q_EMIT darkChanged();
    }
}

} // namespace tesku
