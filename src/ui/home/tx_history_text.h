#pragma once

#include "model/tx_history_item.h"
#include "ui/widgets/theme.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <vector>

namespace tesku {

/// What one row of a wallet's history shows.
struct TxTile {
    QString title;
    /// The counterpart, the proposal or the date; shown monospaced.
    QString firstLine;
    /// How long ago it happened; empty where the first line already says it.
    QString date;
    /// The icon's file name without ".svg".
    QString icon;
    /// What the icon's colour stands for.
    Palette::Tone tone {};
    /// The signed amount with its ticker, or empty for a record that moves none.
    QString amount;

    bool operator==(const TxTile&) const = default;
};

/// One label and value of a record's detail sheet.
struct TxDetailRow {
    QString label;
    QString value;
    /// Whether the value carries a copy button.
    bool copyable = false;

    bool operator==(const TxDetailRow&) const = default;
};

/// The detail sheet of one record.
struct TxDetail {
    QString title;
    std::vector<TxDetailRow> rows;
};

/// The words for a chain's vote option ("VOTE_OPTION_YES" → "Yes"); an unknown one as it came.
[[nodiscard]] QString voteOptionName(const QString& option);

/// The history row of `item` in the history of `ownAddress`, dated relative to `now` in `zone`.
[[nodiscard]] TxTile txTile(const TxHistoryItem& item, const QString& ownAddress, const QDateTime& now,
    const QTimeZone& zone = QTimeZone::systemTimeZone());

/// The detail sheet of `item` in the history of `ownAddress`, its time in `zone`.
[[nodiscard]] TxDetail txDetail(
    const TxHistoryItem& item, const QString& ownAddress, const QTimeZone& zone = QTimeZone::systemTimeZone());

} // namespace tesku
