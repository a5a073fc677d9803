/*
 * Tests how the node list behaves through the shared state's NodesNotifier. It covers a first load
 * with nothing stored, a load of a stored list with its active URL, user edits and a restart, a
 * node added by the user that must outlive scans, and a health check asked for while a scan runs.
 * The fixture reads live state through the notifier and reads saved state straight from
 * m_nodeRepository. Saves are checked by polling with waitUntil, not by reading once. restart()
 * rebuilds the shared state over the same files, and load() then reads them back.
 */
#include "state/nodes_notifier.h"
#include "state_test.h"

namespace tesku::testing {
namespace {

class NodesTest : public StateTest {
protected:
    NodesNotifier& nodes() { return m_providers->nodes(); }

    // Builds a plain node model for one devnode listener, so node(1) gives URL nodeUrl(1) named
    // "Node 1".
    [[nodiscard]] NodeModel node(std::size_t listener) const
    {
        return NodeModel(nodeUrl(listener), QStringLiteral("Node %1").arg(listener), /*proxyMode=*/false);
    }

    // Reloads from the repository on each call, so it shows what was written rather than what the
    // notifier holds.
    [[nodiscard]] std::vector<QString> storedUrls() const
    {
        std::vector<QString> urls;
        for (const NodeModel& stored : m_nodeRepository->loadNodes()) {
            urls.push_back(stored.url());
        }
        return urls;
    }

    [[nodiscard]] QString activeUrl() const
    {
        // An empty string when no node is active, so comparing it with a stored URL fails the
        // check instead of dereferencing nothing.
        return nodes().state().activeNode() ? nodes().state().activeNode()->url() : QString();
    }

    // The const overload lets the const helpers above, such as activeUrl, reach the notifier.
    [[nodiscard]] const NodesNotifier& nodes() const { return m_providers->nodes(); }
};

TEST_F(NodesTest, AFirstRunPublishesTheBuiltInNodesAndScans)
{
    std::vector<NodeState> published;
    // Records every published state in order, to see what load() publishes before any check ends.
    QObject::connect(&nodes(), &NodesNotifier::stateChanged, [&] { published.push_back(nodes().state()); });
    nodes().load();
    // At least the built-in list and then the scanning state; the scan publishes more after these.
    ASSERT_GE(published.size(), 2U);
    // Two, matching the two devnode hosts that config() passes as the node manager's list.
    EXPECT_EQ(published[0].nodes().size(), 2U) << "the built-in list at once";
    EXPECT_TRUE(published[1].isScanning());
    EXPECT_EQ(published[1].nodes().size(), 2U);

    // Only once the scan and every check are over is the active node's health final.
    settle();
    EXPECT_FALSE(nodes().state().isScanning());
    EXPECT_TRUE(nodes().state().activeNode() && nodes().state().activeNode()->isHealthy());
    ASSERT_TRUE(waitUntil([&] { return !storedUrls().empty() && m_nodeRepository->loadActiveUrl(); }));
    // Expected, as the notifier's active URL and the repository's stored one should match after
    // the polling above.
    EXPECT_EQ(m_nodeRepository->loadActiveUrl(), activeUrl()) << "the settled list and active node are saved";
}

TEST_F(NodesTest, AStoredListChecksOnlyItsActiveNode)
{
    // Seeds a stored list with node 1 active, and restart() makes load() read it as a new start
    // would.
    runTask(m_nodeRepository->saveNodes({ node(0), node(1) }));
    runTask(m_nodeRepository->saveActiveUrl(nodeUrl(1)));
    restart();

    nodes().load();
    EXPECT_EQ(activeUrl(), nodeUrl(1));
    // A stored list starts no scan, unlike the first run above.
    EXPECT_FALSE(nodes().state().isScanning());
    settle();
    ASSERT_EQ(nodes().state().nodes().size(), 2U) << "no scan rebuilt the list";
    EXPECT_EQ(activeUrl(), nodeUrl(1));
    EXPECT_TRUE(nodes().state().activeNode()->isHealthy());
    const std::vector<NodeModel>& listed = nodes().state().nodes();
    EXPECT_TRUE(std::none_of(listed.begin(), listed.end(), [&](const NodeModel& other) {
        // Node 0 was never checked, so it can never have come online.
        return other.url() == nodeUrl(0) && other.isOnline();
    })) << "only the active node was checked";
}

TEST_F(NodesTest, UserChangesSaveAsTheyShouldAndTheActiveNodeSurvivesARestart)
{
    runTask(m_nodeRepository->saveNodes({ node(0) }));
    restart();
    // Load and settle first so the list holds node 0 before node 1 is added.
    nodes().load();
    settle();

    // Adding publishes at once, but the list is saved later, hence the polling below.
    nodes().addNode(node(1));
    ASSERT_TRUE(waitUntil([&] { return storedUrls().size() == 2; })) << "adding saves the list";

    // Index 1 is node 1 here, as it was appended after the only stored node.
    nodes().setActive(1);
    EXPECT_EQ(activeUrl(), nodeUrl(1));
    ASSERT_TRUE(waitUntil([&] { return m_nodeRepository->loadActiveUrl() == nodeUrl(1); }));

    restart();
    nodes().load();
    EXPECT_EQ(activeUrl(), nodeUrl(1)) << "the active node after a restart";
    settle();

    // Checks may have reordered the list: the node to remove is found by its URL.
    const std::vector<NodeModel>& listed = nodes().state().nodes();
    const auto active
        = std::find_if(listed.begin(), listed.end(), [&](const NodeModel& node) { return node.url() == nodeUrl(1); });
    ASSERT_NE(active, listed.end());
    // removeNode takes an index, which is the found iterator's distance from the start.
    nodes().removeNode(static_cast<std::size_t>(active - listed.begin()));
    ASSERT_TRUE(waitUntil([&] { return storedUrls().size() == 1; })) << "removing saves the list";
    EXPECT_EQ(m_nodeRepository->loadActiveUrl(), nodeUrl(1)) << "but leaves the stored active URL";

    restart();
    nodes().load();
    // The stored active URL is nodeUrl(1), which was removed from the list, so the fallback is the
    // first listed node.
    EXPECT_EQ(activeUrl(), nodeUrl(0)) << "a stored active URL no longer listed leaves the first node active";
}

TEST_F(NodesTest, ANodeOfTheUsersIsCheckedAtOnceAndSurvivesScansAndRestarts)
{
    // A host's own node: answering at an address that is neither built in nor discovered.
    const devnode::test::RunningNode own;
    // The same URL form as nodeUrl, for the extra node's own host and port.
    const QString ownUrl = QStringLiteral("http://%1:%2").arg(QString::fromStdString(own.host())).arg(own.port());
    nodes().load();
    settle();

    nodes().addNode(NodeModel::addedByUser(ownUrl, QStringLiteral("Own"), /*proxyMode=*/false));
    // Looks the node up by URL on every call, since checks and scans may reorder or rebuild the
    // list, and returns a copy.
    const auto ownNode = [&]() -> std::optional<NodeModel> {
        const std::vector<NodeModel>& listed = nodes().state().nodes();
        const auto found
            = std::find_if(listed.begin(), listed.end(), [&](const NodeModel& node) { return node.url() == ownUrl; });
        return found == listed.end() ? std::nullopt : std::optional<NodeModel>(*found);
    };
    // Polled because the check of an added node runs after addNode returns.
    ASSERT_TRUE(waitUntil([&] { return ownNode() && ownNode()->isHealthy(); })) << "checked without a scan";

    // A full scan, which rebuilds the list from the hosts it finds.
    nodes().triggerHealthCheck();
    settle();
    ASSERT_TRUE(ownNode()) << "a full scan keeps it";
    EXPECT_TRUE(ownNode()->isUserAdded());
    EXPECT_TRUE(ownNode()->isHealthy()) << "and checks it with the others";
    ASSERT_TRUE(waitUntil([&] {
        const std::vector<QString> urls = storedUrls();
        return std::find(urls.begin(), urls.end(), ownUrl) != urls.end();
    }));

    // The stored active node is down at the next start: the scan that follows keeps it too.
    nodes().setActive(
        static_cast<std::size_t>(std::find_if(nodes().state().nodes().begin(), nodes().state().nodes().end(),
                                     [&](const NodeModel& node) { return node.url() == nodeUrl(0); })
            - nodes().state().nodes().begin()));
    // Listener 0 is the stored active node's, so every request to it fails after the restart and
    // load() sets off a scan.
    setFaults({ { "failure_rate", 1 } }, 0);
    restart();
    nodes().load();
    settle();
    ASSERT_TRUE(ownNode()) << "after a restart and the scan it set off";
    EXPECT_TRUE(ownNode()->isUserAdded());
    EXPECT_TRUE(ownNode()->isHealthy());
}

TEST_F(NodesTest, AHealthCheckDuringAScanChangesNothingButTheFlag)
{
    nodes().load();
    // With nothing stored, load() has already started a scan when it returns.
    ASSERT_TRUE(m_providers->nodeManager().isScanning());
    const std::size_t listed = nodes().state().nodes().size();
    // Asked for mid-scan: the flag stays set and the list keeps its length.
    nodes().triggerHealthCheck();
    EXPECT_TRUE(nodes().state().isScanning());
    EXPECT_EQ(nodes().state().nodes().size(), listed);
    settle();
    EXPECT_FALSE(nodes().state().isScanning());
}

} // namespace
} // namespace tesku::testing
