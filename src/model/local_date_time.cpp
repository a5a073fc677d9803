/*
 * Converts between Qt date-times, ISO-8601 text and a local wall-clock time point precise to the
 * microsecond. Every input path ends in wallClockOf, which reads a QDateTime's local fields into a
 * chrono local_time. Precision finer than Qt's milliseconds is carried separately and added back:
 * the clock remainder in now and the cut-out fraction in parse. Output either rebuilds a QDateTime
 * truncated to milliseconds or formats text straight from the time point.
 */
#include "model/local_date_time.h"

#include <array>
#include <cstdio>

namespace tesku {

namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

// Builds the time point from calendar and clock fields rather than from an epoch count, so it
// stays a local reading with no zone offset.
LocalDateTime::TimePoint wallClockOf(const QDateTime& dateTime)
{
    const QDateTime local = dateTime.toLocalTime();
    const QDate date = local.date();
    const QTime time = local.time();
    const std::chrono::year_month_day day { std::chrono::year { date.year() },
        std::chrono::month { static_cast<unsigned>(date.month()) },
        std::chrono::day { static_cast<unsigned>(date.day()) } };
    return std::chrono::local_days { day } + std::chrono::hours { time.hour() } + std::chrono::minutes { time.minute() }
    + std::chrono::seconds { time.second() } + milliseconds { time.msec() };
}

// Splits "…T14:05:09.123456+01:00" into the text without its fraction and the fraction in
// microseconds, so that Qt never rounds a fraction up into the next second.
struct SplitFraction {
    std::string withoutFraction;
    microseconds fraction { 0 };
};

// Finds the first '.' or ',' after the 'T' and reads up to six digits, so ".5" becomes 500000 µs.
// Text with no 'T' or no mark passes through unchanged with a zero fraction.
std::optional<SplitFraction> splitFraction(std::string_view text)
{
    const auto timeStart = text.find('T');
    const auto mark
        = timeStart == std::string_view::npos ? std::string_view::npos : text.find_first_of(".,", timeStart);
    if (mark == std::string_view::npos) {
        return SplitFraction { std::string(text), microseconds { 0 } };
    }
    auto end = mark + 1;
    std::int64_t micros = 0;
    int digits = 0;
    // Digits past the sixth are consumed but dropped, so the fraction is truncated, never rounded.
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
        if (digits < 6) {
            micros = micros * 10 + (text[end] - '0');
            ++digits;
        }
        ++end;
    }
    // A mark with no digit after it is not a valid date-time.
    if (end == mark + 1) {
        return std::nullopt;
    }
    // Scales a short fraction to microseconds: ".12" reads as 12 and ends as 120000.
    for (; digits < 6; ++digits) {
        micros *= 10;
    }
    // Splices out the mark and its digits but keeps any zone designator, so "09.123456+01:00"
    // becomes "09+01:00".
    std::string rest(text.substr(0, mark));
    rest.append(text.substr(end));
    return SplitFraction { std::move(rest), microseconds { micros } };
}

} // namespace

LocalDateTime LocalDateTime::now()
{
    const auto sinceEpoch
        = std::chrono::duration_cast<microseconds>(std::chrono::system_clock::now().time_since_epoch());
    // Qt accepts only whole milliseconds, so the floored value goes through Qt and the remaining 0
    // to 999 µs are added back.
    const auto wholeMillis = std::chrono::floor<milliseconds>(sinceEpoch);
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(wholeMillis.count(), Qt::LocalTime);
    return LocalDateTime(wallClockOf(local) + (sinceEpoch - wholeMillis));
}

LocalDateTime LocalDateTime::fromQDateTime(const QDateTime& dateTime)
{
    return LocalDateTime(wallClockOf(dateTime));
}

std::optional<LocalDateTime> LocalDateTime::parse(std::string_view text)
{
    const auto split = splitFraction(text);
    if (!split) {
        return std::nullopt;
    }
    // Qt now sees no fraction and applies any zone designator; wallClockOf then turns the result
    // into local time.
    const QDateTime parsed = QDateTime::fromString(QString::fromStdString(split->withoutFraction), Qt::ISODate);
    if (!parsed.isValid()) {
        return std::nullopt;
    }
    return LocalDateTime(wallClockOf(parsed) + split->fraction);
}

QDateTime LocalDateTime::toQDateTime() const
{
    const auto day = std::chrono::floor<std::chrono::days>(m_timePoint);
    const std::chrono::year_month_day date { day };
    // Floors to milliseconds because QTime has no finer field.
    const std::chrono::hh_mm_ss time { std::chrono::floor<milliseconds>(m_timePoint - day) };
    return QDateTime(QDate(static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                         static_cast<int>(static_cast<unsigned>(date.day()))),
        QTime(static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
            static_cast<int>(time.seconds().count()), static_cast<int>(time.subseconds().count())),
        Qt::LocalTime);
}

std::string LocalDateTime::toIsoString() const
{
    const auto day = std::chrono::floor<std::chrono::days>(m_timePoint);
    const std::chrono::year_month_day date { day };
    const std::chrono::hh_mm_ss time { m_timePoint - day };
    // subseconds() is in microseconds here, matching the time point's precision.
    const auto micros = time.subseconds().count();
    std::array<char, 40> text {};
    // Always prints the millisecond part: 123456 µs prints as ".123".
    const int length = std::snprintf(text.data(), text.size(), "%04d-%02u-%02uT%02d:%02d:%02lld.%03lld",
        static_cast<int>(date.year()), static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
        static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
        static_cast<long long>(time.seconds().count()), static_cast<long long>(micros / 1000));
    std::string result(text.data(), static_cast<std::size_t>(length));
    // Appends the last three microsecond digits only when they are not zero, so 123456 adds "456"
    // while 123000 stays ".123".
    if (micros % 1000 != 0) {
        // Room for any value the compiler can prove of a remainder by 1000, sign included.
        std::array<char, 8> tail {};
        std::snprintf(tail.data(), tail.size(), "%03lld", static_cast<long long>(micros % 1000));
        result.append(tail.data());
    }
    return result;
}

} // namespace tesku
