#pragma once

#include <QDateTime>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tesku {

/// A wall-clock date-time in the user's time zone, to the microsecond, as local records keep it.
///
/// QDateTime stops at milliseconds, so a stored time such as 2025-03-01T14:05:09.123456 would
/// lose its last digits on the way through it; this type keeps them, so a record read and
/// written again stays byte for byte the same.
class LocalDateTime {
public:
    using TimePoint = std::chrono::local_time<std::chrono::microseconds>;

    explicit LocalDateTime(TimePoint timePoint) noexcept
        : m_timePoint(timePoint)
    {
    }

    /// The current local time, to the microsecond.
    [[nodiscard]] static LocalDateTime now();

    /// The local wall-clock reading of `dateTime`, whatever its Qt::TimeSpec, to the millisecond.
    [[nodiscard]] static LocalDateTime fromQDateTime(const QDateTime& dateTime);

    /// Reads an ISO-8601 date-time such as 2025-03-01T14:05:09.123456. A time with a zone
    /// designator (Z, +01:00) is converted to local time; fractions past microseconds are
    /// dropped. std::nullopt when `text` is not such a date-time.
    [[nodiscard]] static std::optional<LocalDateTime> parse(std::string_view text);

    [[nodiscard]] TimePoint timePoint() const noexcept { return m_timePoint; }

    /// The same wall-clock time as a local QDateTime, truncated to the millisecond.
    [[nodiscard]] QDateTime toQDateTime() const;

    /// ISO-8601 extended local time without a zone designator: milliseconds always, and
    /// microseconds when they are not zero (2025-03-01T14:05:09.123, 2025-03-01T14:05:09.123456).
    [[nodiscard]] std::string toIsoString() const;

    friend auto operator<=>(const LocalDateTime&, const LocalDateTime&) = default;

private:
    TimePoint m_timePoint;
};

} // namespace tesku
