#include "ui/color_scheme_portal.h"
#include "ui/theme.h"

#include <QDBusVariant>
#include <QPalette>

#include <gtest/gtest.h>

namespace tesku {
namespace {

struct PortalCase {
    const char* name;
    QVariant value;
    ColorScheme scheme;
};

class PortalValue : public ::testing::TestWithParam<PortalCase> { };

TEST_P(PortalValue, ReadsTheColorScheme)
{
    EXPECT_EQ(ColorSchemePortal::fromPortalValue(GetParam().value), GetParam().scheme);
}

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

TEST(Theme, LightUsesTheSeedAndDarkALighterToneOfItsHue)
{
    const QColor seed = QColor::fromRgba(0xFF3B82F6);
    EXPECT_EQ(Theme::primaryFor(false), seed);

    const QColor dark = Theme::primaryFor(true);
    EXPECT_NEAR(dark.hslHueF(), seed.hslHueF(), 0.01);
    EXPECT_GT(dark.lightnessF(), seed.lightnessF());
    EXPECT_NEAR(dark.lightnessF(), 0.8, 0.01);
}

TEST(Theme, ADarkWindowColourMeansADarkPalette)
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x12, 0x12, 0x12));
    dark.setColor(QPalette::WindowText, Qt::white);
    QPalette light;
    light.setColor(QPalette::Window, QColor(0xFA, 0xFA, 0xFA));
    light.setColor(QPalette::WindowText, Qt::black);

    EXPECT_TRUE(Theme::isDarkPalette(dark));
    EXPECT_FALSE(Theme::isDarkPalette(light));
}

} // namespace
} // namespace tesku
