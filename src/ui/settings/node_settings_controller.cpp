/*
 * Drives the node settings screen from the nodes notifier. Each stateChanged rebuilds the rows and
 * re-emits stateChanged, which also refreshes the checking and canRemove flags. Choosing and
 * removing take a URL from the view and turn it into the node's current position before calling
 * the notifier. A URL that is not listed is ignored.
 */
#include "ui/settings/node_settings_controller.h"

#include "state/nodes_notifier.h"
#include "ui/nav/router.h"

#include <algorithm>

namespace tesku {

NodeSettingsController::NodeSettingsController(NodesNotifier& nodes, Router& router, QObject* parent)
    : QObject(parent)
    , m_nodes(nodes)
    , m_router(router)
    , m_addNodeForm(nodes)
{
    connect(&m_nodes, &NodesNotifier::stateChanged, this, &NodeSettingsController::onNodesChanged);
    // Fills the rows at once, because the connection above covers only later changes.
    m_rows.reset(m_nodes.state());
}

bool NodeSettingsController::checking() const
{
    return m_nodes.state().isScanning() || m_nodes.state().isChecking();
}

bool NodeSettingsController::canRemove() const
{
    // False when one node or none is listed.
    return m_nodes.state().nodes().size() > 1;
}

void NodeSettingsController::refresh()
{
    m_nodes.triggerHealthCheck();
}

void NodeSettingsController::choose(const QString& url)
{
    // A URL that is no longer listed, for example after a removal, does nothing.
    if (const std::optional<std::size_t> position = positionOf(url)) {
        m_nodes.setActive(*position);
    }
}

void NodeSettingsController::remove(const QString& url)
{
    if (const std::optional<std::size_t> position = positionOf(url)) {
        m_nodes.removeNode(*position);
    }
}

void NodeSettingsController::back()
{
    m_router.back();
}

void NodeSettingsController::onNodesChanged()
{
    m_rows.reset(m_nodes.state());
    Q_EMIT stateChanged();
}

std::optional<std::size_t> NodeSettingsController::positionOf(const QString& url) const
{
    const std::vector<NodeModel>& nodes = m_nodes.state().nodes();
    const auto found
        = std::find_if(nodes.begin(), nodes.end(), [&url](const NodeModel& node) { return node.url() == url; });
    // Turns the iterator into an index into the list as it stands at this call.
    return found == nodes.end() ? std::nullopt : std::optional<std::size_t>(found - nodes.begin());
}

} // namespace tesku
