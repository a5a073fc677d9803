/*
 * Turns a node's state into its status text, summary and tone. The checks run in a fixed order:
 * healthy outranks online, and checking outranks both only in nodeStatusText.
 */
#include "ui/node_text.h"

namespace tesku {

QString latencyText(const NodeModel& node)
{
    return QString::number(node.latencyMs()) + QStringLiteral("ms");
}

QString nodeStatusText(const NodeModel& node)
{
    if (node.isChecking()) {
        return QStringLiteral("Checking...");
    }
    if (node.isHealthy()) {
        return latencyText(node);
    }
    // An online node that is not healthy reads as syncing or not synced.
    if (node.isOnline()) {
        return node.isSyncing() ? QStringLiteral("Syncing...") : QStringLiteral("Not synced");
    }
    return QStringLiteral("Offline");
}

QString nodeSummary(const NodeModel& node)
{
    QString status;
    // Checking and syncing are ignored here: a node labelled "Main", healthy at 42, gives "Main
    // (42ms)".
    if (node.isHealthy()) {
        status = latencyText(node);
    } else {
        status = node.isOnline() ? QStringLiteral("not synced") : QStringLiteral("offline");
    }
    return node.label() + QStringLiteral(" (") + status + u')';
}

Palette::Tone nodeTone(const NodeModel& node)
{
    if (node.isHealthy()) {
        return Palette::Tone::success;
    }
    return node.isOnline() ? Palette::Tone::warning : Palette::Tone::error;
}

} // namespace tesku
