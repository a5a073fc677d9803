#include "ui/widgets/date_text.h"

namespace tesku {

namespace {

constexpr qint64 minute = 60;
constexpr qint64 hour = 60 * minute;
constexpr qint64 day = 24 * hour;
constexpr qint64 week = 7 * day;

QDateTime inZone(const QDateTime& timestamp, const QTimeZone& zone)
{
    return zone.isValid() ? timestamp.toTimeZone(zone) : timestamp.toLocalTime();
}

} // namespace

QString relativeDate(const QDateTime& timestamp, const QDateTime& now, const QTimeZone& zone)
{
    const qint64 elapsed = timestamp.secsTo(now);
    if (elapsed < minute) {
        return QStringLiteral("Just now");
    }
    if (elapsed < hour) {
        return QString::number(elapsed / minute) + QStringLiteral("m ago");
    }
    if (elapsed < day) {
        return QString::number(elapsed / hour) + QStringLiteral("h ago");
    }
    if (elapsed < week) {
        return QString::number(elapsed / day) + QStringLiteral("d ago");
    }
    return inZone(timestamp, zone).toString(QStringLiteral("dd.MM.yyyy"));
}

QString detailTime(const QDateTime& timestamp, const QTimeZone& zone)
{
    // The chain's times carry no finer part than milliseconds once read, so the microseconds
    // a finer clock would add never show.
    return inZone(timestamp, zone).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

} // namespace tesku
