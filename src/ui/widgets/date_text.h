#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

namespace tesku {

/// How long ago `timestamp` was at `now`, in whole units: "Just now", "5m ago", "3h ago",
/// "6d ago", and a week or more as the date "dd.mm.yyyy" in `zone` (the system's when invalid).
/// A list passes the zone it read once for all its rows: reading it costs a look-up each time.
[[nodiscard]] QString relativeDate(
    const QDateTime& timestamp, const QDateTime& now, const QTimeZone& zone = QTimeZone::systemTimeZone());

/// The time of `timestamp` in `zone` to the millisecond: "2024-03-05 14:07:09.042".
[[nodiscard]] QString detailTime(const QDateTime& timestamp, const QTimeZone& zone = QTimeZone::systemTimeZone());

} // namespace tesku
