/*
 * Turns proposal data into display text. It covers status chips, card time texts, a readable
 * message type, the voting period, tally percents and fractions, and the parsing of a route id
 * into a proposal number. Dates are shown in local time as day.month.year, with hours and minutes
 * where a time is wanted.
 */
#include "ui/miners/governance/proposal_text.h"

#include <QRegularExpression>

#include <charconv>

namespace tesku {

namespace {

using Tone = Palette::Tone;

constexpr qint64 secondsPerMinute = 60;
constexpr qint64 secondsPerHour = 60 * secondsPerMinute;
constexpr qint64 secondsPerDay = 24 * secondsPerHour;

// Pads to two digits with zeros: 7 gives "07".
QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Day and month in two digits, the year as it is.
QString localDate(const QDateTime& moment)
{
    const QDate date = moment.toLocalTime().date();
    return twoDigits(date.day()) + QLatin1Char('.') + twoDigits(date.month()) + QLatin1Char('.')
        + QString::number(date.year());
}

QString localDateAndTime(const QDateTime& moment)
{
    const QTime time = moment.toLocalTime().time();
    return localDate(moment) + QLatin1Char(' ') + twoDigits(time.hour()) + QLatin1Char(':') + twoDigits(time.minute());
}

// Each unit is counted from the full seconds, so the second figure takes the remainder. For 93784
// seconds, days is 1 and hours is 26, giving "Ends in 1d 2h". Less than a minute gives "Ends in
// 0m", and a past end gives "Ending soon".
QString remainingText(qint64 seconds)
{
    if (seconds < 0) {
        return QStringLiteral("Ending soon");
    }
    const qint64 days = seconds / secondsPerDay;
    const qint64 hours = seconds / secondsPerHour;
    const qint64 minutes = seconds / secondsPerMinute;
    if (days >= 1) {
        return QStringLiteral("Ends in %1d %2h").arg(days).arg(hours % 24);
    }
    if (hours >= 1) {
        return QStringLiteral("Ends in %1h %2m").arg(hours).arg(minutes % 60);
    }
    return QStringLiteral("Ends in %1m").arg(minutes);
}

} // namespace

// Three statuses have fixed words and tones. Any other status loses the prefix and has its
// underscores turned into spaces before lowercasing: "PROPOSAL_STATUS_DEPOSIT_PERIOD" becomes
// "deposit period".
StatusChip statusChipOf(const QString& status)
{
    if (status == QLatin1String("PROPOSAL_STATUS_VOTING_PERIOD")) {
        return { QStringLiteral("Active"), Tone::proposalActive };
    }
    if (status == QLatin1String("PROPOSAL_STATUS_PASSED")) {
        return { QStringLiteral("Passed"), Tone::proposalPassed };
    }
    if (status == QLatin1String("PROPOSAL_STATUS_REJECTED")) {
        return { QStringLiteral("Rejected"), Tone::proposalRejected };
    }
    QString words = status;
    words.remove(QStringLiteral("PROPOSAL_STATUS_")).replace(QLatin1Char('_'), QLatin1Char(' '));
    return { words.toLower(), Tone::proposalOther };
}

// Gives empty text without an end time. An active proposal counts down from now; any other shows
// the date its voting ended.
QString proposalTimeText(const ProposalItem& proposal, const QDateTime& now)
{
    if (!proposal.votingEndTime) {
        return {};
    }
    if (proposal.isVotingPeriod()) {
        return remainingText(now.secsTo(*proposal.votingEndTime));
    }
    return QStringLiteral("Ended ") + localDate(*proposal.votingEndTime);
}

// Keeps the text after the last dot, or all of it if there is none, and puts a space where a
// lowercase letter meets an uppercase one. "a.b.MsgUpdateParams" gives "Msg Update Params"; runs
// of capitals are not split.
QString proposalTypeText(const QString& messageType)
{
    static const QRegularExpression wordJoint(QStringLiteral("([a-z])([A-Z])"));
    QString lastPart = messageType.mid(messageType.lastIndexOf(QLatin1Char('.')) + 1);
    return lastPart.replace(wordJoint, QStringLiteral("\\1 \\2"));
}

QString votingPeriodText(const QDateTime& start, const QDateTime& end)
{
    return localDateAndTime(start) + QStringLiteral(" — ") + localDateAndTime(end);
}

// Multiplies before dividing and truncates: a count of 1 out of 3 gives 33. A zero total gives 0
// instead of dividing by zero.
int tallyPercent(const Amount& count, const Amount& total)
{
    if (total == 0) {
        return 0;
    }
    return static_cast<int>(count * 100 / total);
}

double tallyFraction(const Amount& count, const Amount& total)
{
    if (total == 0) {
        return 0.0;
    }
    return static_cast<double>(count) / static_cast<double>(total);
}

// Accepts only a non-empty run of decimal digits that fits in 64 bits. Signs, trailing characters
// and too-large values all give nullopt, as does ":id".
std::optional<std::uint64_t> proposalIdOf(const QString& text)
{
    const QByteArray digits = text.toLatin1();
    std::uint64_t id = 0;
    const char* end = digits.constData() + digits.size();
    const auto [stop, failure] = std::from_chars(digits.constData(), end, id);
    // The stop != end check rejects text such as "12a", whose leading digits alone would otherwise
    // parse.
    if (digits.isEmpty() || failure != std::errc() || stop != end) {
        return std::nullopt;
    }
    return id;
}

} // namespace tesku
