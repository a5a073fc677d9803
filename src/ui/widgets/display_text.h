#pragma once

#include "core/amount.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tesku {

/// `amount` in display units with its ticker: "1,234.50 TSK".
[[nodiscard]] QString tskText(const Amount& amount);

/// A text longer than 20 characters as its first 10, "..." and its last 6; a shorter one whole.
[[nodiscard]] QString shortenMiddle(const QString& text);

/// The texts the shared display components show, worked out here so that QML only binds.
class DisplayText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    /// With `shorten` set and 20 characters or more: the first 12 characters, "..." and the
    /// last 6. Otherwise `text` whole.
    Q_INVOKABLE QString address(const QString& text, bool shorten) const;

    /// `ntesku` is a base-unit amount in decimal digits. With `displayUnit` set: the display-unit
    /// text and " TSK"; otherwise the grouped base units and " ntesku". An amount that is not
    /// decimal digits shows as an empty text.
    Q_INVOKABLE QString amount(const QString& ntesku, bool displayUnit) const;
    /// As amount() in display units, with every significant decimal: what a confirmation
    /// shows before the amount is signed.
    Q_INVOKABLE QString exactAmount(const QString& ntesku) const;
};

} // namespace tesku
