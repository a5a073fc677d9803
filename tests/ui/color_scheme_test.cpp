/*
 * Tests reading the colour-scheme value the desktop portal sends, the Theme's primary colour, and
 * its dark-palette check. It also tests that both Palette schemes define every role and tone with
 * enough contrast against the windows and boxes they are drawn on. The contrast helper computes
 * the ratio from relative luminance, and the schemes table feeds the palette tests.
 */
#include "ui/widgets/color_scheme_portal.h"
#include "ui/widgets/theme.h"

#include <QDBusVariant>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QPalette>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tesku {
namespace {

struct PortalCase {
    const char* name;
    QVariant value;
    ColorScheme scheme;
};

// Each PortalCase runs as its own test, named after its name field.
class PortalValue : public ::testing::TestWithParam<PortalCase> { };

TEST_P(PortalValue, ReadsTheColorScheme)
{
    // Only the unsigned values 1 and 2 map to dark and light. Zero, 3, a signed 1, text and an
    // empty QVariant all give unknown, and QDBusVariant wrappers are unwrapped even when nested
    // twice.
    EXPECT_EQ(ColorSchemePortal::fromPortalValue(GetParam().value), GetParam().scheme);
}

// Wraps a value in QDBusVariant, the form D-Bus uses for variants, for the wrapped cases.
QVariant wrapped(const QVariant& value)
{
    return QVariant::fromValue(QDBusVariant(value));
}

INSTANTIATE_TEST_SUITE_P(ColorScheme, PortalValue,
    ::testing::Values(PortalCase { "dark", QVariant(1U), ColorScheme::dark },
        PortalCase { "light", QVariant(2U), ColorScheme::light },
        PortalCase { "noPreference", QVariant(0U), ColorScheme::unknown },
        PortalCase { "outOfRange", QVariant(3U), ColorScheme::unknown },
        PortalCase { "wrappedOnce", wrapped(QVariant(1U)), ColorScheme::dark },
        PortalCase { "wrappedTwice", wrapped(wrapped(QVariant(2U))), ColorScheme::light },
        PortalCase { "signedInteger", QVariant(1), ColorScheme::unknown },
        PortalCase { "text", QVariant(QStringLiteral("dark")), ColorScheme::unknown },
        PortalCase { "nothing", QVariant(), ColorScheme::unknown }),
    [](const ::testing::TestParamInfo<PortalCase>& param) { return std::string(param.param.name); });

// Both primaries must keep the seed's hue to within 0.01 and move only in lightness: darker for
// light and lighter for dark.
TEST(Theme, LightUsesADarkerAndDarkALighterToneOfTheSeedsHue)
{
    const QColor seed = QColor::fromRgba(0xFF3B82F6);
    const QColor light = Theme::primaryFor(false);
    const QColor dark = Theme::primaryFor(true);
    for (const QColor& primary : { light, dark }) {
        EXPECT_NEAR(primary.hslHueF(), seed.hslHueF(), 0.01);
    }
    EXPECT_LT(light.lightnessF(), seed.lightnessF());
    EXPECT_GT(dark.lightnessF(), seed.lightnessF());
}

TEST(Theme, ADarkWindowColourMeansADarkPalette)
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x12, 0x12, 0x12));
    dark.setColor(QPalette::WindowText, Qt::white);
    QPalette light;
    light.setColor(QPalette::Window, QColor(0xFA, 0xFA, 0xFA));
    light.setColor(QPalette::WindowText, Qt::black);

    // Each palette sets a matching window and text pair, so the check is tested in both
    // directions.
    EXPECT_TRUE(Theme::isDarkPalette(dark));
    EXPECT_FALSE(Theme::isDarkPalette(light));
}

/// The WCAG contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double contrast(const QColor& first, const QColor& second)
{
    const auto luminance = [](const QColor& colour) {
        const auto linear = [](double channel) {
            // Channels at or below 0.03928 are scaled linearly, and those above are expanded by
            // the 2.4 power.
            return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        // Black gives luminance 0 and white gives 1, so black on white is (1 + 0.05) / (0 + 0.05)
        // = 21.
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
    };
    const double one = luminance(first);
    const double other = luminance(second);
    // The 0.05 offset keeps the ratio finite for black. The larger luminance goes on top, so the
    // order of the arguments does not matter.
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

struct Scheme {
    const char* name;
    const Palette& palette;
};

const Scheme schemes[] = { { "light", Palette::light() }, { "dark", Palette::dark() } };

TEST(Palette, BothSchemesDefineEveryRoleAndEveryTone)
{
    const QMetaObject& roles = Palette::staticMetaObject;
    const QMetaEnum tones = QMetaEnum::fromType<Palette::Tone>();
    for (const auto& [name, palette] : schemes) {
        // From propertyOffset on, only Palette's own properties are read, each through
        // readOnGadget.
        for (int index = roles.propertyOffset(); index < roles.propertyCount(); ++index) {
            const QMetaProperty role = roles.property(index);
            EXPECT_TRUE(role.readOnGadget(&palette).value<QColor>().isValid()) << name << " " << role.name();
        }
        for (int index = 0; index < tones.keyCount(); ++index) {
            EXPECT_TRUE(palette.tone(static_cast<Palette::Tone>(tones.value(index))).isValid())
                << name << " " << tones.key(index);
        }
    }
}

TEST(Palette, ErrorTextReadsOnItsBoxInBothSchemes)
{
    for (const auto& [name, palette] : schemes) {
        // 4.5 is the WCAG threshold for normal-size text.
        EXPECT_GE(contrast(palette.onErrorContainer, palette.errorContainer), 4.5) << name;
        EXPECT_GE(contrast(palette.onErrorBanner, palette.errorBanner), 4.5) << name;
    }
}

TEST(Palette, TextAndPrimaryReadOnTheLightWindowAndOnCards)
{
    const QColor windows[] = { QColor(0xFA, 0xFA, 0xFA), QColor(Qt::white) };
    const QMetaEnum tones = QMetaEnum::fromType<Palette::Tone>();
    for (const QColor& window : windows) {
        for (int index = 0; index < tones.keyCount(); ++index) {
            // Every light tone is checked against both the off-white window and white cards.
            EXPECT_GE(contrast(Palette::light().tone(static_cast<Palette::Tone>(tones.value(index))), window), 4.5)
                << tones.key(index) << " on " << window.name().toStdString();
        }
        EXPECT_GE(contrast(Palette::light().secondaryText, window), 4.5) << "secondary text";
        EXPECT_GE(contrast(Theme::primaryFor(false), window), 4.5) << "primary as text";
    }
    EXPECT_GE(contrast(Qt::white, Theme::primaryFor(false)), 4.5) << "text on the primary";
}

TEST(Palette, ThePinRingOfADigitToTypeShowsOnTheWindowInBothSchemes)
{
    // 3.0 is the WCAG threshold for non-text graphics such as this ring.
    EXPECT_GE(contrast(Palette::light().pinDotEmpty, QColor(0xFA, 0xFA, 0xFA)), 3.0);
    // The Material style's window colour in its dark theme.
    EXPECT_GE(contrast(Palette::dark().pinDotEmpty, QColor(0x30, 0x30, 0x30)), 3.0);
}

TEST(Palette, DarkTonesReadOnTheDarkWindow)
{
    // The Material style's window colour in its dark theme.
    const QColor darkWindow(0x30, 0x30, 0x30);
    const QMetaEnum tones = QMetaEnum::fromType<Palette::Tone>();
    for (int index = 0; index < tones.keyCount(); ++index) {
        const auto tone = static_cast<Palette::Tone>(tones.value(index));
        EXPECT_GE(contrast(Palette::dark().tone(tone), darkWindow), 3.0) << tones.key(index);
        // Each dark tone must also be lighter than the same tone in the light scheme.
        EXPECT_GT(Palette::dark().tone(tone).lightnessF(), Palette::light().tone(tone).lightnessF())
            << tones.key(index);
    }
}

} // namespace
} // namespace tesku
