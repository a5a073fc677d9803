#pragma once

#include "core/amount.h"
#include "model/node_replies.h"
#include "ui/widgets/theme.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace tesku {

/// The chip that says where a proposal stands.
struct StatusChip {
    QString text;
    Palette::Tone tone {};

    bool operator==(const StatusChip&) const = default;
};

/// "Active", "Passed" and "Rejected" for the three listed statuses; any other as the chain's
/// word in lower case ("PROPOSAL_STATUS_FAILED" → "failed"), in grey.
[[nodiscard]] StatusChip statusChipOf(const QString& status);

/// The card's time line at `now`: "Ends in 2d 3h", "Ends in 5h 12m", "Ends in 40m" or "Ending
/// soon" while voting, "Ended 05.03.2025" after, nothing without an end time.
[[nodiscard]] QString proposalTimeText(const ProposalItem& proposal, const QDateTime& now);

/// The last part of a message type with its words apart: "/cosmos.gov.v1.MsgExecLegacyContent"
/// → "Msg Exec Legacy Content".
[[nodiscard]] QString proposalTypeText(const QString& messageType);

/// "05.03.2025 14:07 — 12.03.2025 14:07" in local time.
[[nodiscard]] QString votingPeriodText(const QDateTime& start, const QDateTime& end);

/// The whole percentage of `count` in `total`, truncated, computed on the exact counts; 0 for
/// an empty tally.
[[nodiscard]] int tallyPercent(const Amount& count, const Amount& total);

/// How much of a tally bar `count` fills, 0 to 1; 0 for an empty tally.
[[nodiscard]] double tallyFraction(const Amount& count, const Amount& total);

/// The proposal id a route names: an unsigned 64-bit decimal, or nothing for any other text.
[[nodiscard]] std::optional<std::uint64_t> proposalIdOf(const QString& text);

} // namespace tesku
