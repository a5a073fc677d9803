/*
 * Keeps the node list and which entry is active, and replaces the shared NodeClient through
 * connectToActive whenever the active node changes. Health checks go through checkSingleNode,
 * which probes with a throwaway client, finds the node again by URL after the wait, re-sorts the
 * list by sortKey and may move the active index to a healthy node. performFullScan rebuilds the
 * list from built-in hosts, hosts discovered from the first seed that answers, and the user's
 * nodes, then checks them in batches. reportError counts consecutive failures and calls
 * switchToNext at the third, while reportSuccess resets the count. Listeners hear of changes
 * through notifyChanged and the call-outcome callback.
 */
#include "chain/node_manager.h"

#include "model/node_url.h"

#include "core/error.h"
#include "tesku/build_config.h"

#include <algorithm>
#include <tuple>

namespace tesku {

namespace {

// How many checkSingleNode tasks a scan starts before waiting on them; 23 nodes run as batches of
// 10, 10 and 3.
constexpr std::size_t checkBatchSize = 10;
// Consecutive reportError calls on the active node that trigger switchToNext; a success or a
// reconnection resets the count.
constexpr int failuresBeforeSwitch = 3;

// Being checked first, then healthy, then online, then the faster node.
auto sortKey(const NodeModel& node)
{
    // Tuples compare element by element and false orders before true, so each negation puts nodes
    // with the flag first; a healthy node at 80 ms sorts before an online, unhealthy one at 20 ms,
    // and two healthy nodes fall back to latency.
    return std::tuple(!node.isChecking(), !node.isHealthy(), !node.isOnline(), node.latencyMs());
}

} // namespace

NodeManagerConfig NodeManagerConfig::fromBuild()
{
    NodeManagerConfig config;
    for (const std::string_view host : build::builtInHosts) {
        config.builtInHosts.append(QString::fromUtf8(host.data(), static_cast<qsizetype>(host.size())));
    }
    config.port = build::nodePort;
    return config;
}

NodeManager::NodeManager(NodeManagerConfig config)
    : m_config(std::move(config))
{
}

NodeManager::~NodeManager()
{
    // Callers may still hold the shared client, so it is disposed here rather than only released.
    if (m_client) {
        m_client->dispose();
    }
}

void NodeManager::init(std::vector<NodeModel> nodes)
{
    // An empty saved list falls back to the built-in nodes, so the list is empty after init only
    // when the config has no hosts.
    m_nodes = nodes.empty() ? builtInNodes() : std::move(nodes);
    m_activeIndex = 0;
    connectToActive();
}

std::optional<NodeModel> NodeManager::activeNode() const
{
    // Returns a copy, so the caller's value survives later edits or sorts of m_nodes.
    return m_activeIndex < m_nodes.size() ? std::optional<NodeModel>(m_nodes[m_activeIndex]) : std::nullopt;
}

std::vector<NodeModel> NodeManager::builtInNodes() const
{
    std::vector<NodeModel> nodes;
    for (const QString& host : m_config.builtInHosts) {
        nodes.push_back(builtInNode(host, /*isChecking=*/false));
    }
    return nodes;
}

void NodeManager::setActive(std::size_t index)
{
    if (index >= m_nodes.size()) {
        return;
    }
    m_activeIndex = index;
    connectToActive();
}

void NodeManager::addNode(NodeModel node)
{
    // A URL already listed is ignored, so indexOf keeps finding one node per URL.
    if (!indexOf(node.url())) {
        m_nodes.push_back(std::move(node));
    }
}

void NodeManager::removeNode(std::size_t index)
{
    // At least one node always stays; an out-of-range index does nothing.
    if (m_nodes.size() <= 1 || index >= m_nodes.size()) {
        return;
    }
    m_nodes.erase(m_nodes.begin() + static_cast<std::ptrdiff_t>(index));
    // Removing a node before the active one shifts the active index down (active 3, remove 1 gives
    // 2); removing the active node leaves the index on its successor, or wraps to 0 below when it
    // was last.
    if (index < m_activeIndex) {
        --m_activeIndex;
    }
    if (m_activeIndex >= m_nodes.size()) {
        m_activeIndex = 0;
    }
    // Reconnects even when the active node did not change, which also resets the error count.
    connectToActive();
}

QCoro::Task<> NodeManager::checkNode(QString url)
{
    const std::optional<std::size_t> index = indexOf(url);
    if (!index) {
        co_return;
    }
    NodeModel& node = m_nodes[*index];
    node = node.copyWith(/*isChecking=*/true);
    // Read before the await, because after it the reference into m_nodes may no longer point at
    // this node.
    const bool proxyMode = node.proxyMode();
    notifyChanged();
    co_await checkSingleNode(std::move(url), proxyMode);
}

QCoro::Task<bool> NodeManager::checkActiveNode()
{
    const std::optional<NodeModel> active = activeNode();
    if (!active) {
        co_return false;
    }
    co_await checkNode(active->url());
    const std::optional<NodeModel> after = activeNode();
    // The check may re-sort the list or switch nodes, so success needs the same URL to be active
    // and healthy afterwards.
    co_return after && after->url() == active->url() && after->isHealthy();
}

QCoro::Task<> NodeManager::performFullScan()
{
    if (m_scanInProgress) {
        co_return;
    }
    m_scanInProgress = true;
    try {
        // Only the user removes a node of the user's: a host whose own node is down for a
        // moment would lose it otherwise, even as the active node.
        std::vector<NodeModel> usersNodes;
        for (const NodeModel& node : m_nodes) {
            if (node.isUserAdded()) {
                usersNodes.push_back(node.copyWith(/*isChecking=*/true));
            }
        }
        // With the list cleared, checks that wake during discovery find no node by URL and return
        // early.
        m_nodes.clear();
        m_activeIndex = 0;
        notifyChanged();

        // Discovery: the first built-in host that names any participants wins.
        QStringList hosts = m_config.builtInHosts;
        for (const QString& seed : m_config.builtInHosts) {
            // Discovery always asks the seed in proxy mode, whatever mode the listed node has.
            const NodeClient discovery(urlOf(seed), /*proxyMode=*/true, m_config.limits);
            const QStringList found = co_await discovery.fetchParticipantHosts();
            if (!found.isEmpty()) {
                for (const QString& host : found) {
                    if (!hosts.contains(host)) {
                        hosts.append(host);
                    }
                }
                break;
            }
        }
        for (const QString& host : hosts) {
            const QString url = urlOf(host);
            const bool usersOwn = std::any_of(
                usersNodes.begin(), usersNodes.end(), [&url](const NodeModel& node) { return node.url() == url; });
            // A host matching one of the user's nodes is left to the user's copy appended below,
            // so each URL appears once.
            if (!usersOwn && !indexOf(url)) {
                m_nodes.push_back(builtInNode(host, /*isChecking=*/true));
            }
        }
        m_nodes.insert(m_nodes.end(), usersNodes.begin(), usersNodes.end());
        notifyChanged();

        // URLs and modes are copied first, because each finished check re-sorts m_nodes while this
        // loop runs.
        std::vector<std::pair<QString, bool>> planned;
        for (const NodeModel& node : m_nodes) {
            planned.emplace_back(node.url(), node.proxyMode());
        }
        for (std::size_t start = 0; start < planned.size(); start += checkBatchSize) {
            // Tasks start at once, so the checks of one batch are in flight together.
            std::vector<QCoro::Task<>> batch;
            for (std::size_t i = start; i < std::min(start + checkBatchSize, planned.size()); ++i) {
                batch.push_back(checkSingleNode(planned[i].first, planned[i].second));
            }
            for (QCoro::Task<>& check : batch) {
                co_await check;
            }
        }

        // No URL is passed, so the index left by the per-node checks stays unless that node is
        // neither healthy nor being checked.
        sortAndFixActive(std::nullopt);
        if (!m_nodes.empty()) {
            connectToActive();
        }
        notifyChanged();
        m_scanInProgress = false;
    } catch (...) {
        // Cleared on the failing path too, so one failed scan does not block later ones; the
        // exception still propagates.
        m_scanInProgress = false;
        throw;
    }
}

void NodeManager::reportSuccess()
{
    // Read before the reset: only a turn from failure to success calls the listener.
    const bool turned = lastCallFailed();
    m_errorCount = 0;
    if (turned && m_onCallOutcomeChanged) {
        m_onCallOutcomeChanged();
    }
}

void NodeManager::reportError()
{
    // Failure 1 fires the outcome listener, failure 2 is silent, failure 3 switches nodes and the
    // reconnection resets the count; with a single node the switch does nothing and the count
    // keeps rising.
    if (++m_errorCount >= failuresBeforeSwitch) {
        switchToNext();
    } else if (m_errorCount == 1 && m_onCallOutcomeChanged) {
        m_onCallOutcomeChanged();
    }
}

QCoro::Task<> NodeManager::checkSingleNode(QString url, bool proxyMode)
{
    // A node removed before its check started is skipped without a request.
    if (!indexOf(url)) {
        co_return;
    }
    std::optional<NodeStatus> status;
    {
        // A temporary client: closed whether the status came or not.
        NodeClient probe(url, proxyMode, m_config.limits);
        try {
            const NodeStatus answer = co_await probe.getNodeStatus();
            // A probe that throws Error leaves status empty, which marks the node offline below.
            status = answer;
        } catch (const Error&) {
        }
        probe.dispose();
    }
    // The list may have changed while the request was out: find the node again.
    const std::optional<std::size_t> index = indexOf(url);
    if (!index) {
        co_return;
    }
    NodeModel& node = m_nodes[*index];
    if (status) {
        // A node that is catching up counts as online but not healthy.
        node = node.copyWith(/*isChecking=*/false,
            NodeHealthUpdate { .latencyMs = static_cast<int>(status->latencyMs),
                .isSyncing = status->catchingUp,
                .chainId = status->network,
                .isOnline = true,
                .isHealthy = !status->catchingUp });
    } else {
        node = node.copyWith(/*isChecking=*/false, NodeHealthUpdate { .isOnline = false, .isHealthy = false });
    }
    const std::optional<NodeModel> active = activeNode();
    // Passing the active URL makes the index follow the active node through the sort: if it moves
    // from 0 to 2, index 2 stays active.
    sortAndFixActive(active ? std::optional<QString>(active->url()) : std::nullopt);
    notifyChanged();
}

void NodeManager::sortAndFixActive(const std::optional<QString>& activeUrl)
{
    // The stable sort keeps list order among nodes with equal keys.
    std::stable_sort(
        m_nodes.begin(), m_nodes.end(), [](const NodeModel& a, const NodeModel& b) { return sortKey(a) < sortKey(b); });
    if (activeUrl) {
        // An active URL no longer listed falls back to index 0.
        m_activeIndex = indexOf(*activeUrl).value_or(0);
    }
    if (m_nodes.empty() || m_activeIndex >= m_nodes.size()) {
        return;
    }
    const NodeModel& active = m_nodes[m_activeIndex];
    // A node still being checked keeps the active slot until its answer comes.
    if (active.isHealthy() || active.isChecking()) {
        return;
    }
    const auto healthy
        = std::find_if(m_nodes.begin(), m_nodes.end(), [](const NodeModel& node) { return node.isHealthy(); });
    if (healthy != m_nodes.end()) {
        m_activeIndex = static_cast<std::size_t>(healthy - m_nodes.begin());
        // Only a healthy node replaces the active one; without one, the unhealthy node stays
        // active.
        connectToActive();
    }
}

void NodeManager::connectToActive()
{
    if (m_client) {
        m_client->dispose();
        m_client.reset();
    }
    const std::optional<NodeModel> active = activeNode();
    if (!active) {
        return;
    }
    m_client = std::make_shared<NodeClient>(active->url(), active->proxyMode(), m_config.limits);
    // A new connection starts with no failures counted.
    m_errorCount = 0;
}

void NodeManager::switchToNext()
{
    if (m_nodes.size() <= 1) {
        return;
    }
    std::optional<std::size_t> next;
    // The first healthy node in list order other than the current one is chosen.
    for (std::size_t i = 0; i < m_nodes.size() && !next; ++i) {
        if (i != m_activeIndex && m_nodes[i].isHealthy()) {
            next = i;
        }
    }
    // Three failures in a row are this node's latest word: it is shown as offline, not with
    // the health of its last check.
    NodeModel& abandoned = m_nodes[m_activeIndex];
    abandoned = abandoned.copyWith(/*isChecking=*/false, NodeHealthUpdate { .isOnline = false, .isHealthy = false });
    // Without a healthy alternative it steps to the next index and wraps: with 4 nodes, active 3
    // moves to 0.
    m_activeIndex = next.value_or((m_activeIndex + 1) % m_nodes.size());
    connectToActive();
    notifyChanged();
}

void NodeManager::notifyChanged() const
{
    if (m_onChanged) {
        m_onChanged();
    }
}

std::optional<std::size_t> NodeManager::indexOf(const QString& url) const
{
    const auto found
        = std::find_if(m_nodes.begin(), m_nodes.end(), [&url](const NodeModel& node) { return node.url() == url; });
    return found == m_nodes.end() ? std::nullopt : std::optional<std::size_t>(found - m_nodes.begin());
}

QString NodeManager::urlOf(const QString& host) const
{
    return nodeUrlOf(host, m_config.port);
}

NodeModel NodeManager::builtInNode(const QString& host, bool isChecking) const
{
    // Built-in nodes always use proxy mode and start with default health.
    return NodeModel(urlOf(host), host, /*proxyMode=*/true, NodeHealth {}, isChecking);
}

} // namespace tesku
