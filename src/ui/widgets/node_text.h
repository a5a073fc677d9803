#pragma once

#include "model/node_model.h"
#include "ui/widgets/theme.h"

#include <QString>

namespace tesku {

/// How long the node took to answer its last check, as "85ms".
[[nodiscard]] QString latencyText(const NodeModel& node);

/// The node's state on the node list: "Checking...", the latency, "Syncing...", "Not synced"
/// or "Offline", the first that applies.
[[nodiscard]] QString nodeStatusText(const NodeModel& node);

/// The node as the settings name it: its label and, in brackets, the latency while it is
/// healthy, "not synced" while it answers, "offline" otherwise, as in "main (85ms)".
[[nodiscard]] QString nodeSummary(const NodeModel& node);

/// The colour of the node's dot: success when healthy, warning while it answers, error when
/// it does not.
[[nodiscard]] Palette::Tone nodeTone(const NodeModel& node);

/// What the colour of a node's dot says, in words for whoever cannot tell the colour:
/// "healthy", "not healthy" or "offline".
[[nodiscard]] QString healthText(Palette::Tone tone);

/// The active node as the home screen tells it, with how the last call to it went:
/// "Checking...", "Offline", "Not answering" while it is online but its last call failed, the
/// latency while it is healthy, "Not synced" otherwise; the first that applies.
[[nodiscard]] QString activeNodeStatusText(const NodeModel& node, bool lastCallFailed);

/// The colour of the active node's dot: as nodeTone, but a warning while the last call to a
/// node that passed its check failed.
[[nodiscard]] Palette::Tone activeNodeTone(const NodeModel& node, bool lastCallFailed);

} // namespace tesku
