#pragma once

#include "ui/color_scheme_portal.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tesku {

/// Light or dark, following the desktop, and the colours derived from the brand's seed colour
/// for each (Qt 6.4's Material style has no seed-colour schemes of its own).
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /// @brief True while the desktop prefers dark.
    Q_PROPERTY(bool dark READ dark NOTIFY darkChanged)
    /// @brief The primary colour of the current scheme.
    Q_PROPERTY(QColor primary READ primary NOTIFY darkChanged)
    /// @brief The accent colour of the current scheme.
    Q_PROPERTY(QColor accent READ accent NOTIFY darkChanged)
    /// @brief Text and icons on the primary colour: white on light, a deep blue on dark.
    Q_PROPERTY(QColor onPrimary READ onPrimary NOTIFY darkChanged)

public:
    /// The brand's seed colour.
    static constexpr QRgb seed = 0xFF3B82F6;

    /// Starts from the application palette and then follows the desktop portal.
    explicit Theme(QObject* parent = nullptr);

    [[nodiscard]] bool dark() const noexcept { return m_dark; }
    [[nodiscard]] QColor primary() const { return primaryFor(m_dark); }
    [[nodiscard]] QColor accent() const { return primaryFor(m_dark); }
    [[nodiscard]] QColor onPrimary() const { return m_dark ? QColor(0x0B, 0x1A, 0x33) : QColor(Qt::white); }

    /// The seed itself on light; on dark the seed's hue lightened, as a tone that reads on a
    /// dark surface.
    [[nodiscard]] static QColor primaryFor(bool dark);
    /// True when the palette's window colour is darker than its text.
    [[nodiscard]] static bool isDarkPalette(const QPalette& palette);

Q_SIGNALS:
    /// @brief `dark` changed, and with it the colours.
    void darkChanged();

private:
    void apply(ColorScheme scheme);

    ColorSchemePortal m_portal;
    bool m_dark;
};

} // namespace tesku
