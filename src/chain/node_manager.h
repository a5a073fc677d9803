#pragma once

#include "chain/node_client.h"
#include "model/node_model.h"

#include <QStringList>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tesku {

/// Where the built-in nodes are and how requests to nodes are bounded. Tests give their own.
struct NodeManagerConfig {
    QStringList builtInHosts;
    int port = 8000;
    NodeClientLimits limits;

    /// The flavour's built-in hosts on the standard port.
    [[nodiscard]] static NodeManagerConfig fromBuild();
};

/// Keeps the live node list and the active node, owns the client bound to it, checks the
/// nodes' health, discovers more nodes from the chain's participants, and moves to another
/// node on the third consecutive failure of the active one.
///
/// Runs on the event loop; checks and scans interleave with user operations and find their
/// node again by URL after every wait. Must outlive the operations it starts.
class NodeManager {
public:
    explicit NodeManager(NodeManagerConfig config = NodeManagerConfig::fromBuild());
    ~NodeManager();
    NodeManager(const NodeManager&) = delete;
    NodeManager& operator=(const NodeManager&) = delete;
    NodeManager(NodeManager&&) = delete;
    NodeManager& operator=(NodeManager&&) = delete;

    /// Takes `nodes`, or the built-in list when it is empty, and connects to the first.
    void init(std::vector<NodeModel> nodes);

    [[nodiscard]] const std::vector<NodeModel>& nodes() const noexcept { return m_nodes; }
    [[nodiscard]] std::optional<NodeModel> activeNode() const;
    [[nodiscard]] std::size_t activeIndex() const noexcept { return m_activeIndex; }
    /// The client of the active node; callers take it once per operation. Null before init.
    [[nodiscard]] std::shared_ptr<NodeClient> client() const { return m_client; }
    [[nodiscard]] bool isScanning() const noexcept { return m_scanInProgress; }
    /// Failures reported in a row since the last success or reconnection.
    [[nodiscard]] int errorCount() const noexcept { return m_errorCount; }
    /// The built-in nodes, unchecked, in their fixed order.
    [[nodiscard]] std::vector<NodeModel> builtInNodes() const;

    /// Makes the node at `index` active and reconnects; ignored when out of range.
    void setActive(std::size_t index);
    /// Appends `node` unless its URL is listed; neither checks it nor changes the active node.
    void addNode(NodeModel node);
    /// Removes the node at `index` (never the last one left) and reconnects.
    void removeNode(std::size_t index);

    /// Checks the listed node `url` now, as being checked until its answer comes; nothing when
    /// it is not listed.
    [[nodiscard]] QCoro::Task<> checkNode(QString url);
    /// Checks the active node again; true when it is still the active one and healthy.
    [[nodiscard]] QCoro::Task<bool> checkActiveNode();
    /// Rebuilds the list from the built-in and discovered hosts followed by the nodes the user
    /// added, and checks every node, ten at a time. Returns at once while a scan runs.
    [[nodiscard]] QCoro::Task<> performFullScan();

    /// Whether the last call reported since the last connection failed: the node may pass its
    /// checks yet fail what the wallet asks of it.
    [[nodiscard]] bool lastCallFailed() const noexcept { return m_errorCount > 0; }

    /// A call to the active node succeeded.
    void reportSuccess();
    /// A call to the active node failed; the third failure in a row marks it offline and
    /// moves to another node.
    void reportError();

    /// Called whenever checks, scans or a move to another node changed node flags, order or
    /// the active node.
    void setOnChanged(std::function<void()> onChanged) { m_onChanged = std::move(onChanged); }
    /// Called whenever lastCallFailed() turns, without a move to another node.
    void setOnCallOutcomeChanged(std::function<void()> onChanged) { m_onCallOutcomeChanged = std::move(onChanged); }

private:
    [[nodiscard]] QCoro::Task<> checkSingleNode(QString url, bool proxyMode);
    void sortAndFixActive(const std::optional<QString>& activeUrl);
    void connectToActive();
    void switchToNext();
    void notifyChanged() const;
    [[nodiscard]] std::optional<std::size_t> indexOf(const QString& url) const;
    [[nodiscard]] QString urlOf(const QString& host) const;
    [[nodiscard]] NodeModel builtInNode(const QString& host, bool isChecking) const;

    NodeManagerConfig m_config;
    std::vector<NodeModel> m_nodes;
    std::size_t m_activeIndex = 0;
    int m_errorCount = 0;
    std::shared_ptr<NodeClient> m_client;
    bool m_scanInProgress = false;
    std::function<void()> m_onChanged;
    std::function<void()> m_onCallOutcomeChanged;
};

} // namespace tesku
