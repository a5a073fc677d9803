#pragma once

#include "ui/widgets/color_scheme_portal.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tesku {

/// The colours the screens give a meaning to, named by that meaning, in one scheme. The light
/// and the dark scheme each define every role; the dark one in tones that read on a dark surface.
class Palette {
    Q_GADGET
    QML_VALUE_TYPE(palette)
    /// @brief The box that holds an error's text.
    Q_PROPERTY(QColor errorContainer MEMBER errorContainer CONSTANT)
    /// @brief An error's text in its box.
    Q_PROPERTY(QColor onErrorContainer MEMBER onErrorContainer CONSTANT)
    /// @brief The framed box above a form that says why the form was refused.
    Q_PROPERTY(QColor errorBanner MEMBER errorBanner CONSTANT)
    /// @brief The frame of that box.
    Q_PROPERTY(QColor errorBannerOutline MEMBER errorBannerOutline CONSTANT)
    /// @brief The text in that box.
    Q_PROPERTY(QColor onErrorBanner MEMBER onErrorBanner CONSTANT)
    /// @brief The fill of a word suggested while typing.
    Q_PROPERTY(QColor suggestionContainer MEMBER suggestionContainer CONSTANT)
    /// @brief The ring of a PIN digit not typed yet.
    Q_PROPERTY(QColor pinDotEmpty MEMBER pinDotEmpty CONSTANT)
    /// @brief Text and icons that say less than the main text: captions, hints, dates.
    Q_PROPERTY(QColor secondaryText MEMBER secondaryText CONSTANT)
    /// @brief What a modal dialog lays over the page beneath it.
    Q_PROPERTY(QColor scrim MEMBER scrim CONSTANT)
    /// @brief Text and icons saying that something went through.
    Q_PROPERTY(QColor success MEMBER success CONSTANT)
    /// @brief Text and icons saying that something needs care or is not settled yet.
    Q_PROPERTY(QColor warning MEMBER warning CONSTANT)
    /// @brief Text and icons saying that something failed or is refused.
    Q_PROPERTY(QColor error MEMBER error CONSTANT)

public:
    /// What a signal colour stands for where the C++ side picks one; the view turns it into the
    /// colour of the scheme on show, so a change of scheme recolours it at once.
    enum class Tone {
        /// A healthy node.
        success,
        /// A node that answers but lags, or fails what it is asked.
        warning,
        /// A node that does not answer.
        error,
        /// Nothing known either way: a validator the chain has no record of.
        unknown,
        /// Funds coming in: a transfer received, a contract paying out.
        incoming,
        /// Funds going out to an address.
        outgoing,
        /// Funds put into a contract.
        contract,
        vote,
        unjail,
        permissions,
        collateralDeposit,
        collateralWithdraw,
        reward,
        /// A proposal in its voting period.
        proposalActive,
        proposalPassed,
        proposalRejected,
        /// A proposal in any other status.
        proposalOther,
        voteYes,
        voteAbstain,
        voteNo,
        voteNoWithVeto,
    };
    Q_ENUM(Tone)

    QColor errorContainer;
    QColor onErrorContainer;
    QColor errorBanner;
    QColor errorBannerOutline;
    QColor onErrorBanner;
    QColor suggestionContainer;
    QColor pinDotEmpty;
    QColor secondaryText;
    QColor scrim;
    QColor success;
    QColor warning;
    QColor error;
    QColor unknown;
    QColor incoming;
    QColor outgoing;
    QColor contract;
    QColor vote;
    QColor unjail;
    QColor permissions;
    QColor collateralDeposit;
    QColor collateralWithdraw;
    QColor reward;
    QColor proposalActive;
    QColor proposalPassed;
    QColor proposalRejected;
    QColor proposalOther;
    QColor voteYes;
    QColor voteAbstain;
    QColor voteNo;
    QColor voteNoWithVeto;

    /// The colour that stands for `tone` in this scheme.
    [[nodiscard]] Q_INVOKABLE QColor tone(tesku::Palette::Tone tone) const;

    [[nodiscard]] static const Palette& light();
    [[nodiscard]] static const Palette& dark();
    [[nodiscard]] static const Palette& of(bool dark) { return dark ? Palette::dark() : light(); }
};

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
    /// @brief The colours of the current scheme by the part they play.
    Q_PROPERTY(tesku::Palette palette READ palette NOTIFY darkChanged)

public:
    /// The brand's seed colour.
    static constexpr QRgb seed = 0xFF3B82F6;

    /// Starts from the application palette and then follows the desktop portal.
    explicit Theme(QObject* parent = nullptr);

    [[nodiscard]] bool dark() const noexcept { return m_dark; }
    [[nodiscard]] QColor primary() const { return primaryFor(m_dark); }
    [[nodiscard]] QColor accent() const { return primaryFor(m_dark); }
    [[nodiscard]] QColor onPrimary() const { return m_dark ? QColor(0x0B, 0x1A, 0x33) : QColor(Qt::white); }
    [[nodiscard]] const Palette& palette() const { return Palette::of(m_dark); }

    /// The seed's hue darkened on light, so that white reads on it and it reads on white; on
    /// dark lightened, as a tone that reads on a dark surface.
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
