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

/// The font sizes of the screens in pixels, each named by the part its text plays: texts that play
/// one part share one size on every screen, and a size changes for all of them in one place.
class TypeScale {
    Q_GADGET
    QML_VALUE_TYPE(typeScale)
    /// @brief The smallest print: the number beside a word of the phrase.
    Q_PROPERTY(int smallCaption MEMBER smallCaption CONSTANT)
    /// @brief Chips, links, dates, a transaction's lines and the names over a dialog's fields;
    /// also the least a text shrinks to where it has to fit.
    Q_PROPERTY(int caption MEMBER caption CONSTANT)
    /// @brief A secondary line: a row's label, a subtitle, a field's error, a note.
    Q_PROPERTY(int label MEMBER label CONSTANT)
    /// @brief Running text, set where a text must keep that size: a field's heading, a chip.
    Q_PROPERTY(int body MEMBER body CONSTANT)
    /// @brief A notch above running text: a word of the phrase, a vote option, a figure under the
    /// total.
    Q_PROPERTY(int bodyLarge MEMBER bodyLarge CONSTANT)
    /// @brief An entry's title, the value a confirmation shows, a line standing under a title.
    Q_PROPERTY(int subtitle MEMBER subtitle CONSTANT)
    /// @brief A section's heading within a screen, and a wallet's name on its card.
    Q_PROPERTY(int subheading MEMBER subheading CONSTANT)
    /// @brief The heading over a list within a screen.
    Q_PROPERTY(int heading MEMBER heading CONSTANT)
    /// @brief The title of a bar, a dialog or a sheet, a question a screen asks, a wallet's balance
    /// on its card.
    Q_PROPERTY(int title MEMBER title CONSTANT)
    /// @brief A screen's own heading over its content, and the digits typed into the PIN field.
    Q_PROPERTY(int titleLarge MEMBER titleLarge CONSTANT)
    /// @brief The heading of a prompt or of an outcome.
    Q_PROPERTY(int headline MEMBER headline CONSTANT)
    /// @brief The name a whole screen is about: the wallet received into.
    Q_PROPERTY(int headlineLarge MEMBER headlineLarge CONSTANT)
    /// @brief A figure standing on its own: an amount, a key of the PIN pad.
    Q_PROPERTY(int figure MEMBER figure CONSTANT)
    /// @brief A wallet's total.
    Q_PROPERTY(int figureLarge MEMBER figureLarge CONSTANT)
    /// @brief The largest print: the welcome, the collateral held.
    Q_PROPERTY(int display MEMBER display CONSTANT)

public:
    int smallCaption = 11;
    int caption = 12;
    int label = 13;
    int body = 14;
    int bodyLarge = 15;
    int subtitle = 16;
    int subheading = 17;
    int heading = 18;
    int title = 20;
    int titleLarge = 22;
    int headline = 24;
    int headlineLarge = 26;
    int figure = 28;
    int figureLarge = 30;
    int display = 32;
};

/// The room between and around things on the screens in pixels: the margins, the paddings and the
/// spacing of layouts. The steps grow from xxs to xxxl; a step's "Plus" lies between it and the
/// next one, for the compact controls whose own proportions ask for it.
class SpaceScale {
    Q_GADGET
    QML_VALUE_TYPE(spaceScale)
    /// @brief The lines of one item: a title and the lines under it.
    Q_PROPERTY(int xxs MEMBER xxs CONSTANT)
    /// @brief Above and below the word of a status chip.
    Q_PROPERTY(int xxsPlus MEMBER xxsPlus CONSTANT)
    /// @brief A label and what it names: a caption and its value, a number and its word, an
    /// address and its icon.
    Q_PROPERTY(int xs MEMBER xs CONSTANT)
    /// @brief The lines of a card, a chip's tick and its word, a bar and its label.
    Q_PROPERTY(int xsPlus MEMBER xsPlus CONSTANT)
    /// @brief The controls of one group, and a divider's room above and below.
    Q_PROPERTY(int s MEMBER s CONSTANT)
    /// @brief Around the words of a compact box: a chip's ends, a history row's top and bottom, an
    /// error banner.
    Q_PROPERTY(int sPlus MEMBER sPlus CONSTANT)
    /// @brief The items of a card or of a list, and the inside of a box holding a line or two.
    Q_PROPERTY(int m MEMBER m CONSTANT)
    /// @brief The ends of a choice chip, and a history row's icon and its words.
    Q_PROPERTY(int mPlus MEMBER mPlus CONSTANT)
    /// @brief The blocks of a screen, and the inside of a card or of an entry.
    Q_PROPERTY(int l MEMBER l CONSTANT)
    /// @brief The inside of a card holding a figure, and the room above a screen's first line.
    Q_PROPERTY(int lPlus MEMBER lPlus CONSTANT)
    /// @brief A screen's margin, and the room between its main blocks.
    Q_PROPERTY(int xl MEMBER xl CONSTANT)
    /// @brief What parts a screen's opening from its actions.
    Q_PROPERTY(int xxl MEMBER xxl CONSTANT)
    /// @brief The room a field keeps at its end for the button laid over it.
    Q_PROPERTY(int xxxl MEMBER xxxl CONSTANT)

public:
    int xxs = 2;
    int xxsPlus = 3;
    int xs = 4;
    int xsPlus = 6;
    int s = 8;
    int sPlus = 10;
    int m = 12;
    int mPlus = 14;
    int l = 16;
    int lPlus = 20;
    int xl = 24;
    int xxl = 32;
    int xxxl = 40;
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
    /// @brief The font sizes, by the part a text plays; the same in either scheme.
    Q_PROPERTY(tesku::TypeScale type READ type CONSTANT)
    /// @brief The margins, paddings and spacings; the same in either scheme.
    Q_PROPERTY(tesku::SpaceScale space READ space CONSTANT)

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
    [[nodiscard]] const TypeScale& type() const noexcept { return m_type; }
    [[nodiscard]] const SpaceScale& space() const noexcept { return m_space; }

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
    TypeScale m_type;
    SpaceScale m_space;
};

} // namespace tesku
