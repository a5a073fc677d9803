/*
 * Builds the two fixed colour schemes and keeps Theme's light-or-dark flag in step with the
 * desktop. Theme starts from the application palette and then listens to ColorSchemePortal; each
 * scheme the portal reports goes through apply(), which falls back to the application palette when
 * the scheme is unknown and signals darkChanged only when the flag flips. The getters read the
 * flag on each call, so primary, accent, onPrimary and palette all follow that one signal.
 * Palette::light() and dark() each build their table once and hand out the same instance
 * afterwards.
 */
#include "ui/widgets/theme.h"

#include <QGuiApplication>
#include <QPalette>

#include <cstdint>

namespace tesku {

namespace {

// HSL lightness, from 0 to 1, that primaryFor gives the seed in the light and in the dark scheme;
// hue and saturation stay the seed's.
constexpr float lightPrimaryLightness = 0.46F;
constexpr float darkPrimaryLightness = 0.8F;

/// A colour written as designers hand it over, 0xRRGGBB.
constexpr QColor hex(std::uint32_t rgb)
{
    // Each channel is one byte picked out by shift and mask: 0x2E7D32 gives red 0x2E = 46, green
    // 0x7D = 125 and blue 0x32 = 50, with alpha left opaque.
    return { static_cast<int>((rgb >> 16U) & 0xFFU), static_cast<int>((rgb >> 8U) & 0xFFU),
        static_cast<int>(rgb & 0xFFU) };
}

} // namespace

QColor Palette::tone(Tone tone) const
{
    // Maps each enumerator to the field of the same name, so the colour returned is the light or
    // the dark one depending on which Palette it is called on.
    switch (tone) {
    case Tone::success:
        return success;
    case Tone::warning:
        return warning;
    case Tone::error:
        return error;
    case Tone::unknown:
        return unknown;
    case Tone::incoming:
        return incoming;
    case Tone::outgoing:
        return outgoing;
    case Tone::contract:
        return contract;
    case Tone::vote:
        return vote;
    case Tone::unjail:
        return unjail;
    case Tone::permissions:
        return permissions;
    case Tone::collateralDeposit:
        return collateralDeposit;
    case Tone::collateralWithdraw:
        return collateralWithdraw;
    case Tone::reward:
        return reward;
    case Tone::proposalActive:
        return proposalActive;
    case Tone::proposalPassed:
        return proposalPassed;
    case Tone::proposalRejected:
        return proposalRejected;
    case Tone::proposalOther:
        return proposalOther;
    case Tone::voteYes:
        return voteYes;
    case Tone::voteAbstain:
        return voteAbstain;
    case Tone::voteNo:
        return voteNo;
    case Tone::voteNoWithVeto:
        return voteNoWithVeto;
    }
    // Reached only for a value outside the enumerators, such as an integer cast from QML; it gives
    // an invalid QColor.
    return {};
}

const Palette& Palette::light()
{
    // The signal tones are the deep steps of their hues: text in them reads at 4.5:1 on the
    // window and on a card, and an icon at 3:1 on its badge tinted with its own tone.
    static const Palette palette {
        .errorContainer = hex(0xFFEBEE),
        .onErrorContainer = hex(0xB71C1C),
        .errorBanner = hex(0xFDECEC),
        .errorBannerOutline = hex(0xE53935),
        .onErrorBanner = hex(0x8E1B1B),
        .suggestionContainer = hex(0xE8EEF7),
        .pinDotEmpty = hex(0x767C85),
        .secondaryText = hex(0x616161),
        .scrim = QColor(0, 0, 0, 0x80),
        .success = hex(0x2E7D32),
        .warning = hex(0x965A00),
        .error = hex(0xC62828),
        .unknown = hex(0x616161),
        .incoming = hex(0x2E7D32),
        .outgoing = hex(0x965A00),
        .contract = hex(0xBF360C),
        .vote = hex(0x1565C0),
        .unjail = hex(0x846300),
        .permissions = hex(0x526B77),
        .collateralDeposit = hex(0x1565C0),
        .collateralWithdraw = hex(0x00756A),
        .reward = hex(0x00717F),
        .proposalActive = hex(0x2E7D32),
        .proposalPassed = hex(0x1565C0),
        .proposalRejected = hex(0xC62828),
        .proposalOther = hex(0x616161),
        .voteYes = hex(0x2E7D32),
        .voteAbstain = hex(0x616161),
        .voteNo = hex(0xC62828),
        .voteNoWithVeto = hex(0x965A00),
    };
    // The static is built on the first call and lives until the program exits, so the returned
    // reference stays valid and later calls build nothing.
    return palette;
}

const Palette& Palette::dark()
{
    // The signal tones are the light ones a few steps lighter, which keeps their hue and lets
    // them read on the dark surface; the boxes turn into deep tints carrying light text.
    static const Palette palette {
        .errorContainer = hex(0x4E2326),
        .onErrorContainer = hex(0xFFCDD2),
        .errorBanner = hex(0x4E2326),
        .errorBannerOutline = hex(0xEF9A9A),
        .onErrorBanner = hex(0xFFCDD2),
        .suggestionContainer = hex(0x2A2F37),
        .pinDotEmpty = hex(0x8A9099),
        .secondaryText = hex(0xC2C2C2),
        .scrim = QColor(0, 0, 0, 0x99),
        .success = hex(0x81C784),
        .warning = hex(0xFFB74D),
        .error = hex(0xEF9A9A),
        .unknown = hex(0xBDBDBD),
        .incoming = hex(0x81C784),
        .outgoing = hex(0xFFB74D),
        .contract = hex(0xFF8A65),
        .vote = hex(0x64B5F6),
        .unjail = hex(0xFFD54F),
        .permissions = hex(0x90A4AE),
        .collateralDeposit = hex(0x64B5F6),
        .collateralWithdraw = hex(0x4DB6AC),
        .reward = hex(0x4DD0E1),
        .proposalActive = hex(0x81C784),
        .proposalPassed = hex(0x64B5F6),
        .proposalRejected = hex(0xEF9A9A),
        .proposalOther = hex(0xBDBDBD),
        .voteYes = hex(0x81C784),
        .voteAbstain = hex(0xBDBDBD),
        .voteNo = hex(0xEF9A9A),
        .voteNoWithVeto = hex(0xFFB74D),
    };
    // Built once like the light palette, so the two references that Palette::of() switches between
    // never change.
    return palette;
}

Theme::Theme(QObject* parent)
    : QObject(parent)
    , m_dark(isDarkPalette(QGuiApplication::palette()))
{
    // Connected before start() so that a scheme emitted during start() already reaches apply().
    connect(&m_portal, &ColorSchemePortal::schemeChanged, this, &Theme::apply);
    m_portal.start();
}

QColor Theme::primaryFor(bool dark)
{
    // The seed's hue and saturation are kept and only the lightness is replaced, so both schemes
    // share one hue.
    const QColor seedColor = QColor::fromRgba(seed);
    return QColor::fromHslF(
        seedColor.hslHueF(), seedColor.hslSaturationF(), dark ? darkPrimaryLightness : lightPrimaryLightness);
}

bool Theme::isDarkPalette(const QPalette& palette)
{
    // A window lighter than its text means light; equal lightness also counts as light.
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

void Theme::apply(ColorScheme scheme)
{
    // An unknown scheme (no session bus or no portal) falls back to the application palette, the
    // same test the constructor used.
    const bool dark
        = scheme == ColorScheme::unknown ? isDarkPalette(QGuiApplication::palette()) : scheme == ColorScheme::dark;
    // Emitting only on a change keeps repeated reports of the same scheme from re-evaluating every
    // colour binding.
    if (dark != m_dark) {
        m_dark = dark;
        Q_EMIT darkChanged();
    }
}

} // namespace tesku
