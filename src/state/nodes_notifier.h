#pragma once

#include "chain/node_manager.h"
#include "model/node_model.h"
#include "storage/node_repository.h"

#include <QObject>

#include <QCoroTask>

#include <optional>
#include <vector>

namespace tesku {

/// A snapshot of the node list as published: the nodes in the manager's order, the active
/// one and how its last call went, and whether a scan is still settling. Immutable.
class NodeState {
public:
    NodeState() = default;
    NodeState(
        std::vector<NodeModel> nodes, std::optional<NodeModel> activeNode, bool activeNodeFailing, bool isScanning)
        : m_nodes(std::move(nodes))
        , m_activeNode(std::move(activeNode))
        , m_activeNodeFailing(activeNodeFailing)
        , m_isScanning(isScanning)
    {
    }

    [[nodiscard]] const std::vector<NodeModel>& nodes() const noexcept { return m_nodes; }
    [[nodiscard]] const std::optional<NodeModel>& activeNode() const noexcept { return m_activeNode; }
    /// Whether the last call to the active node failed, whatever its last check said.
    [[nodiscard]] bool activeNodeFailing() const noexcept { return m_activeNodeFailing; }
    [[nodiscard]] bool isScanning() const noexcept { return m_isScanning; }
    /// Whether a node with the URL `url` is listed.
    [[nodiscard]] bool lists(const QString& url) const;
    /// Whether any listed node is being checked.
    [[nodiscard]] bool isChecking() const;

private:
    std::vector<NodeModel> m_nodes;
    std::optional<NodeModel> m_activeNode;
    bool m_activeNodeFailing = false;
    bool m_isScanning = false;
};

/// Connects the node manager to the screens and the store: loads the stored list at start,
/// checks the active node or scans, publishes a snapshot after every change (a move to
/// another node included, whose node is then checked, and a turn in how calls to it go), and
/// saves the list and the active node's URL whenever the checks settle.
class NodesNotifier : public QObject {
    Q_OBJECT

public:
    /// `manager` and `repository` must outlive the notifier and the checks it starts.
    NodesNotifier(NodeManager& manager, NodeRepository& repository);
    ~NodesNotifier() override;
    NodesNotifier(const NodesNotifier&) = delete;
    NodesNotifier& operator=(const NodesNotifier&) = delete;
    NodesNotifier(NodesNotifier&&) = delete;
    NodesNotifier& operator=(NodesNotifier&&) = delete;

    [[nodiscard]] const NodeState& state() const noexcept { return m_state; }

    /// Takes the stored list (or the built-in nodes) and the stored active node, publishes,
    /// then checks the active node of a stored list or scans everything; neither is awaited.
    void load();
    /// Lists `node` unless its URL is listed already, saves the list and checks the new node.
    void addNode(NodeModel node);
    /// Saves the list; the stored active URL stays as it was.
    void removeNode(std::size_t index);
    /// Stores the new active node's URL; the list itself is not saved.
    void setActive(std::size_t index);
    /// Starts a full scan; one already running makes this a no-op but for the flag.
    void triggerHealthCheck();

Q_SIGNALS:
    /// @brief A new snapshot was published.
    void stateChanged();

private:
    QCoro::Task<> checkActiveOrFallback();
    void startFullScan();
    void setScanning();
    void syncState();
    void save();
    void saveActiveUrl();
    void onManagerChanged();
    /// Checks the active node when it is not the one at `previousUrl` and nothing checks it.
    void checkIfNewlyActive(const QString& previousUrl);

    NodeManager& m_manager;
    NodeRepository& m_repository;
    NodeState m_state;
    bool m_isScanning = false;
};

} // namespace tesku
