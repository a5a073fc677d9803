/*
 * Keeps a published NodeState snapshot in step with NodeManager, and persists the node list and
 * the active node through NodeRepository. load must run first. It seeds the manager from storage,
 * restores the stored active node, subscribes to the manager's callbacks, and starts a check or a
 * scan. Each edit goes to the manager first, then syncState publishes a new snapshot from it, then
 * the change is saved in the background. Background work runs detached with this notifier as its
 * context.
 */
#include "state/nodes_notifier.h"

#include "async/detached.h"
#include "state/failure_text.h"

#include <QPointer>

#include <algorithm>

namespace tesku {

// Exact URL comparison; addNode relies on it to drop duplicates.
bool NodeState::lists(const QString& url) const
{
    return std::any_of(m_nodes.begin(), m_nodes.end(), [&url](const NodeModel& node) { return node.url() == url; });
}

bool NodeState::isChecking() const
{
    return std::any_of(m_nodes.begin(), m_nodes.end(), [](const NodeModel& node) { return node.isChecking(); });
}

NodesNotifier::NodesNotifier(NodeManager& manager, NodeRepository& repository)
    : m_manager(manager)
    , m_repository(repository)
{
}

NodesNotifier::~NodesNotifier()
{
    // The callbacks set in load capture this; clearing them leaves the manager holding none once
    // the notifier is gone.
    m_manager.setOnChanged({});
    m_manager.setOnCallOutcomeChanged({});
}

void NodesNotifier::load()
{
    std::vector<NodeModel> stored = m_repository.loadNodes();
    // Tested before stored is moved into the manager.
    const bool hadStoredNodes = !stored.empty();
    m_manager.init(std::move(stored));
    // A stored URL that matches no node in the manager's list is ignored, and the manager's own
    // active node stays.
    if (const std::optional<QString> activeUrl = m_repository.loadActiveUrl()) {
        const std::vector<NodeModel>& nodes = m_manager.nodes();
        const auto found
            = std::find_if(nodes.begin(), nodes.end(), [&](const NodeModel& node) { return node.url() == *activeUrl; });
        if (found != nodes.end()) {
            m_manager.setActive(static_cast<std::size_t>(found - nodes.begin()));
        }
    }
    // The first snapshot is published before subscribing, so onManagerChanged always has a
    // previous snapshot to compare against.
    syncState();
    m_manager.setOnChanged([this] { onManagerChanged(); });
    m_manager.setOnCallOutcomeChanged([this] { syncState(); });
    // With stored nodes, only the active one is checked, and a full scan follows only if it is
    // unhealthy or the check fails. With none stored, every node is scanned.
    if (hadStoredNodes) {
        // A check that cannot even run leaves the active node in doubt: look for another.
        startDetached(this, checkActiveOrFallback(), [this](const std::exception&) { startFullScan(); });
    } else {
        startFullScan();
    }
}

void NodesNotifier::addNode(NodeModel node)
{
    // A node whose URL is already listed is ignored: nothing is added, published or saved.
    if (m_state.lists(node.url())) {
        return;
    }
    // The URL is copied before the node is moved, because the check needs it afterwards.
    QString url = node.url();
    m_manager.addNode(std::move(node));
    syncState();
    save();
    // Known at once rather than "Offline" until the next scan.
    startDetached(this, m_manager.checkNode(std::move(url)), logFailure("Could not check the new node"));
}

void NodesNotifier::removeNode(std::size_t index)
{
    m_manager.removeNode(index);
    syncState();
    save();
}

void NodesNotifier::setActive(std::size_t index)
{
    m_manager.setActive(index);
    syncState();
    saveActiveUrl();
}

void NodesNotifier::triggerHealthCheck()
{
    startFullScan();
}

QCoro::Task<> NodesNotifier::checkActiveOrFallback()
{
    const QPointer<NodesNotifier> alive(this);
    const bool healthy = co_await m_manager.checkActiveNode();
    if (alive && !healthy) {
        startFullScan();
    }
}

void NodesNotifier::startFullScan()
{
    // The flag is set and published before the scan starts. onManagerChanged clears it once no
    // node is checking.
    setScanning();
    startDetached(this, m_manager.performFullScan(), logFailure("The node scan stopped"));
}

void NodesNotifier::setScanning()
{
    m_isScanning = true;
    syncState();
}

void NodesNotifier::syncState()
{
    // m_isScanning is this notifier's own flag, not the manager's, carried into each new snapshot.
    m_state = NodeState(m_manager.nodes(), m_manager.activeNode(), m_manager.lastCallFailed(), m_isScanning);
    Q_EMIT stateChanged();
}

void NodesNotifier::save()
{
    // Saves the snapshot's list, so it must run after syncState has taken in the edit.
    startDetached(this, m_repository.saveNodes(m_state.nodes()), logFailure("Could not save the node list"));
}

void NodesNotifier::saveActiveUrl()
{
    // Without an active node, nothing is saved.
    if (const std::optional<NodeModel>& active = m_state.activeNode()) {
        startDetached(this, m_repository.saveActiveUrl(active->url()), logFailure("Could not save the active node"));
    }
}

void NodesNotifier::onManagerChanged()
{
    // Taken before syncState replaces the snapshot, so a change of active node can be detected.
    const std::optional<NodeModel> previous = m_state.activeNode();
    syncState();
    if (previous) {
        checkIfNewlyActive(previous->url());
    }
    // While any check is running, the list is not saved and the scanning flag stays set; both
    // happen once every node has settled.
    if (m_state.isChecking()) {
        return;
    }
    // The snapshot published next carries the settled flag; a scan ends with one more call.
    m_isScanning = false;
    save();
    saveActiveUrl();
}

void NodesNotifier::checkIfNewlyActive(const QString& previousUrl)
{
    const std::optional<NodeModel>& active = m_state.activeNode();
    // Skipped when there is no active node, it has not changed, it is already being checked, or a
    // manager scan is running that will check it anyway.
    if (!active || active->url() == previousUrl || active->isChecking() || m_manager.isScanning()) {
        return;
    }
    // The wallet moved to this node on its own: its flags are from its last check, which may be
    // long ago or may never have succeeded. Ask it now rather than show an old verdict.
    startDetached(this, m_manager.checkNode(active->url()), logFailure("Could not check the node the wallet moved to"));
}

} // namespace tesku
