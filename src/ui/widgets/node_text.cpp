/*
 * Words and dot colours for a node's health, taken from its NodeModel flags; each text function
 * tests the flags in a fixed order and returns at the first that holds, so a checking node reads
 * as checking whatever else it is.
 */
#include "ui/widgets/node_text.h"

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
    if (node.isOnline()) {
        return node.isSyncing() ? QStringLiteral("Syncing...") : QStringLiteral("Not synced");
    }
    return QStringLiteral("Offline");
}

QString nodeSummary(const NodeModel& node)
{
    QString status;
    if (node.isHealthy()) {
        status = latencyText(node);
    } else {
        // The summary has no checking or syncing state: a node that is not healthy reads only as
        // not synced or offline.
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

QString healthText(Palette::Tone tone)
{
    switch (tone) {
    case Palette::Tone::success:
        return QStringLiteral("healthy");
    case Palette::Tone::warning:
        return QStringLiteral("not healthy");
    default:
        return QStringLiteral("offline");
    }
}

QString activeNodeStatusText(const NodeModel& node, bool lastCallFailed)
{
    if (node.isChecking()) {
        return QStringLiteral("Checking...");
    }
    if (!node.isOnline()) {
        return QStringLiteral("Offline");
    }
    // Online is tested first, so an offline node whose last call failed still reads Offline, not
    // Not answering.
    if (lastCallFailed) {
        return QStringLiteral("Not answering");
    }
    return node.isHealthy() ? latencyText(node) : QStringLiteral("Not synced");
}

Palette::Tone activeNodeTone(const NodeModel& node, bool lastCallFailed)
{
    // Only a healthy node is lowered to warning; an unhealthy one already gets warning or error
    // from nodeTone.
    return lastCallFailed && node.isHealthy() ? Palette::Tone::warning : nodeTone(node);
}

} // namespace tesku
