#include "chain/node_manager.h"

#include "canned_http_server.h"
#include "event_loop_watch.h"
#include "run_task.h"
#include "running_node.h"
#include "test_client.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <set>

namespace tesku {
namespace {

using testing::runTask;

// Status checks of silent nodes give up after a second here; the real bound is seconds long.
NodeClientLimits quickLimits()
{
    using std::chrono::milliseconds;
    const RequestLimits limits { milliseconds(1000), milliseconds(1000), milliseconds(1000), 8 * 1024 * 1024 };
    return NodeClientLimits { limits, limits };
}

QStringList hosts(int first, int last)
{
    QStringList list;
    for (int i = first; i <= last; ++i) {
        list.append(QStringLiteral("127.0.0.%1").arg(i));
    }
    return list;
}

// The URL doubles as the label and the node carries no user mark, so a scan treats it as neither
// built-in nor user-added.
NodeModel node(const QString& url)
{
    return NodeModel(url, url, /*proxyMode=*/false);
}

std::vector<QString> urlsOf(const NodeManager& manager)
{
    std::vector<QString> urls;
    for (const NodeModel& listed : manager.nodes()) {
        urls.push_back(listed.url());
    }
    return urls;
}

TEST(NodeManagerList, StartsFromTheBuiltInNodes)
{
    NodeManager manager(NodeManagerConfig { hosts(2, 7), 8000, {} });
    manager.init({});
    ASSERT_EQ(manager.nodes().size(), 6U);
    EXPECT_EQ(manager.nodes()[0].url(), "http://127.0.0.2:8000");
    EXPECT_EQ(manager.nodes()[5].label(), "127.0.0.7");
    for (const NodeModel& builtIn : manager.nodes()) {
        EXPECT_TRUE(builtIn.proxyMode());
        EXPECT_FALSE(builtIn.isOnline());
    }
    EXPECT_EQ(manager.activeIndex(), 0U);
    ASSERT_NE(manager.client(), nullptr);
    EXPECT_EQ(manager.client()->baseUrl(), "http://127.0.0.2:8000");
    EXPECT_TRUE(manager.client()->proxyMode());
}

TEST(NodeManagerList, AddSetActiveAndRemoveFollowTheIndexRules)
{
    NodeManager manager(NodeManagerConfig { {}, 8000, {} });
    manager.init({ node("http://a"), node("http://b"), node("http://c"), node("http://d") });

    // A URL already listed is ignored. New nodes go to the end and leave the active index alone.
    manager.addNode(node("http://b"));
    EXPECT_EQ(manager.nodes().size(), 4U) << "a listed URL is not added twice";
    manager.addNode(node("http://e"));
    EXPECT_EQ(manager.nodes().back().url(), "http://e");
    EXPECT_EQ(manager.activeIndex(), 0U);

    // Index 9 is past the end of five nodes, so it is ignored.
    manager.setActive(9);
    EXPECT_EQ(manager.activeIndex(), 0U);
    manager.setActive(2);
    EXPECT_EQ(manager.client()->baseUrl(), "http://c");

    manager.removeNode(0); // before the active node: the same node stays active
    EXPECT_EQ(manager.activeNode()->url(), "http://c");
    manager.removeNode(1); // the active node: its successor moves in
    EXPECT_EQ(manager.activeNode()->url(), "http://d");
    EXPECT_EQ(manager.client()->baseUrl(), "http://d");
    // After the removals the list is b, d, e, so index 2 is e, the last node.
    manager.setActive(2);
    manager.removeNode(2); // the active last node: the first becomes active
    EXPECT_EQ(manager.activeNode()->url(), "http://b");

    NodeManager single(NodeManagerConfig { {}, 8000, {} });
    single.init({ node("http://only") });
    // A single remaining node is not removed.
    single.removeNode(0);
    EXPECT_EQ(single.nodes().size(), 1U);
}

TEST(NodeManagerList, SwitchesOnTheThirdConsecutiveFailure)
{
    NodeManager manager(NodeManagerConfig { {}, 8000, {} });
    manager.init({ node("http://a"), node("http://b"), node("http://c") });

    // A success between errors resets the count, so the two errors after it stay below the limit
    // of three.
    manager.reportError();
    manager.reportError();
    manager.reportSuccess();
    manager.reportError();
    manager.reportError();
    EXPECT_EQ(manager.activeIndex(), 0U) << "the count starts again after a success";
    manager.reportError();
    EXPECT_EQ(manager.activeIndex(), 1U) << "no healthy node: the next position";
    EXPECT_EQ(manager.client()->baseUrl(), "http://b");
    // Six more errors make two more switches, 1 to 2 and then 2 to 0.
    for (int i = 0; i < 6; ++i) {
        manager.reportError();
    }
    EXPECT_EQ(manager.activeIndex(), 0U) << "wraps after the last node";
}

TEST(NodeManagerList, ASwitchIsPublishedAndTheNodeLeftShowsOffline)
{
    // Only a and c are marked healthy, so the switch skips b.
    const NodeHealthUpdate healthy { .latencyMs = 12, .isOnline = true, .isHealthy = true };
    NodeManager manager(NodeManagerConfig { {}, 8000, {} });
    manager.init({ node("http://a").copyWith(/*isChecking=*/false, healthy), node("http://b"),
        node("http://c").copyWith(/*isChecking=*/false, healthy) });
    int published = 0;
    manager.setOnChanged([&published] { ++published; });

    for (int failure = 0; failure < 3; ++failure) {
        manager.reportError();
    }
    EXPECT_EQ(manager.activeIndex(), 2U) << "the first healthy other node";
    EXPECT_EQ(published, 1) << "the screens learn of the switch at once";
    EXPECT_FALSE(manager.nodes()[0].isOnline()) << "three failures in a row are its latest word";
    EXPECT_FALSE(manager.nodes()[0].isHealthy());
    EXPECT_EQ(manager.nodes()[0].latencyMs(), 12) << "the last measure stays, as after a failed check";
}

TEST(NodeManagerList, TellsWhenTheLastCallTurnsFromAnsweredToFailedAndBack)
{
    NodeManager manager(NodeManagerConfig { {}, 8000, {} });
    manager.init({ node("http://a"), node("http://b") });
    int turns = 0;
    manager.setOnCallOutcomeChanged([&turns] { ++turns; });

    // A success while already succeeding is no turn, so the callback stays silent.
    manager.reportSuccess();
    EXPECT_FALSE(manager.lastCallFailed());
    EXPECT_EQ(turns, 0) << "nothing turned";
    manager.reportError();
    manager.reportError();
    EXPECT_TRUE(manager.lastCallFailed());
    EXPECT_EQ(turns, 1) << "once on the first failure, not on each";
    manager.reportSuccess();
    EXPECT_FALSE(manager.lastCallFailed());
    EXPECT_EQ(turns, 2);
    // The count restarted with the success, so three errors switch to b, and the new node starts
    // with no failed call.
    for (int failure = 0; failure < 3; ++failure) {
        manager.reportError();
    }
    EXPECT_FALSE(manager.lastCallFailed()) << "a new node, with no call of its own yet";
    EXPECT_EQ(manager.activeIndex(), 1U);
}

class NodeManagerTest : public ::testing::Test {
protected:
    // Listeners on 127.0.0.1 to 127.0.0.26, all on one port like real nodes.
    devnode::test::RunningNode chain { 26, std::chrono::hours(1), /*sharedPort=*/true };

    // Every node in these tests uses the chain's shared port and the one-second limits.
    [[nodiscard]] NodeManagerConfig config(const QStringList& builtIn) const
    {
        return NodeManagerConfig { builtIn, chain.port(), quickLimits() };
    }

    void setFaults(int host, const std::string& json) const
    {
        // Each host has its own admin endpoint, so faults are set host by host.
        const devnode::test::TestClient admin("127.0.0." + std::to_string(host), chain.port());
        ASSERT_EQ(admin.send("PUT", "/admin/faults", json).status, 200);
    }

    // Sums held_requests from each host's admin endpoint over the inclusive range.
    [[nodiscard]] int heldRequests(int first, int last) const
    {
        int held = 0;
        for (int host = first; host <= last; ++host) {
            const devnode::test::TestClient admin("127.0.0." + std::to_string(host), chain.port());
            held += admin.get("/admin/faults").json().at("held_requests").get<int>();
        }
        return held;
    }

    [[nodiscard]] QString url(int host) const
    {
        return QStringLiteral("http://127.0.0.%1:%2").arg(host).arg(chain.port());
    }
};

TEST(NodeManagerDiscovery, TakesAtMostItsBoundOfNodesFromAHugeParticipantsList)
{
    // Loopback hosts where nothing listens: their checks fail at once.
    QByteArray list = R"({"active_participants":{"participants":[)";
    for (int i = 0; i < 100'000; ++i) {
        list += (i == 0 ? "" : ",") + QByteArray(R"({"inference_url":"http://127.2.)") + QByteArray::number(i / 250)
            + '.' + QByteArray::number(i % 250 + 1) + R"(:8000"})";
    }
    list += "]}}";
    const test::CannedHttpServer seed(
        "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(list.size()) + "\r\n\r\n" + list);
    NodeManager manager(NodeManagerConfig { { QStringLiteral("127.0.0.1") }, seed.port(), quickLimits() });
    manager.init({});

    const testing::EventLoopWatch watch;
    runTask(manager.performFullScan());
    EXPECT_LT(watch.longestHoldMs(), 50) << "ms the event loop was held (" << watch.longestLatenessMs()
                                         << " ms late by the wall clock)";
    // Discovered nodes get the configured port, not the :8000 in their URLs, as the expected URLs
    // below show.
    ASSERT_EQ(manager.nodes().size(), 1U + maxParticipantHosts) << "the seed and the first discovered nodes";
    std::set<QString> urls;
    for (const NodeModel& listed : manager.nodes()) {
        urls.insert(listed.url());
    }
    EXPECT_TRUE(urls.contains(QStringLiteral("http://127.2.0.1:%1").arg(seed.port())));
    // The participant just after the bound is not taken, so nodes come from the front of the list.
    EXPECT_FALSE(urls.contains(QStringLiteral("http://127.2.0.%1:%2").arg(maxParticipantHosts + 1).arg(seed.port())));
}

TEST_F(NodeManagerTest, ScanChecksOrdersAndPicksTheBestNode)
{
    // Host 3 is left fault-free, so the expected order puts it first, then 6 (60 ms), 2 (150 ms),
    // the syncing 4, and the offline 5 and 7.
    setFaults(2, R"({"latency_ms":150})");
    setFaults(4, R"({"catching_up":true})");
    setFaults(5, R"({"hang":true})");
    setFaults(6, R"({"latency_ms":60})");
    setFaults(7, R"({"failure_rate":1})");
    NodeManager manager(config(hosts(2, 7)));
    manager.init({});
    // url(9) is added without the user mark and is neither a built-in nor a participant host, so
    // the scan drops it.
    manager.addNode(node(url(9)));
    int changes = 0;
    manager.setOnChanged([&changes] { ++changes; });

    runTask(manager.performFullScan());
    EXPECT_FALSE(manager.isScanning());
    EXPECT_GT(changes, 6);
    EXPECT_EQ(urlsOf(manager), (std::vector<QString> { url(3), url(6), url(2), url(4), url(5), url(7) }))
        << "healthy by latency, then online, then offline; the user's node is gone";
    const auto& nodes = manager.nodes();
    EXPECT_TRUE(nodes[0].isHealthy());
    EXPECT_EQ(nodes[0].chainId(), "tesku-devnet");
    EXPECT_GE(nodes[2].latencyMs(), 150) << "a healthy node carries its measured latency";
    EXPECT_TRUE(nodes[3].isOnline());
    EXPECT_TRUE(nodes[3].isSyncing());
    EXPECT_FALSE(nodes[3].isHealthy());
    EXPECT_FALSE(nodes[4].isOnline());
    EXPECT_FALSE(nodes[5].isOnline());
    for (const NodeModel& checked : nodes) {
        EXPECT_FALSE(checked.isChecking());
    }
    // The node that led the list when the checks began stays active while it is healthy.
    EXPECT_EQ(manager.activeNode()->url(), url(2));
    EXPECT_EQ(manager.client()->baseUrl(), url(2));

    // The active node starts to fail its checks: the best healthy node takes over.
    setFaults(2, R"({"failure_rate":1})");
    // The failed check returns false and switches to the best healthy node, url(3); the next
    // check, of url(3), succeeds.
    EXPECT_FALSE(runTask(manager.checkActiveNode()));
    EXPECT_EQ(manager.activeNode()->url(), url(3));
    EXPECT_EQ(manager.client()->baseUrl(), url(3));
    EXPECT_TRUE(runTask(manager.checkActiveNode()));
}

TEST_F(NodeManagerTest, ScanDiscoversParticipantsOnceAndRunsOneAtATime)
{
    setFaults(2, R"({"failure_rate":1})"); // the first seed fails: discovery moves on
    NodeManager manager(config(hosts(2, 4)));
    manager.init({});
    // The task starts running when created, so the scan is already under way before it is awaited.
    QCoro::Task<> scan = manager.performFullScan();
    EXPECT_TRUE(manager.isScanning());
    const std::vector<QString> during = urlsOf(manager);
    runTask(manager.performFullScan()); // returns at once and changes nothing
    EXPECT_TRUE(manager.isScanning());
    EXPECT_EQ(urlsOf(manager), during);
    runTask(std::move(scan));

    std::set<QString> listed;
    for (const NodeModel& found : manager.nodes()) {
        listed.insert(found.url());
    }
    // The genesis names 127.0.0.2 to 127.0.0.7 as participants: three new hosts, each once.
    EXPECT_EQ(listed, (std::set<QString> { url(2), url(3), url(4), url(5), url(6), url(7) }));
    // Six nodes: 2 to 4 built in and 5 to 7 discovered, none twice.
    EXPECT_EQ(manager.nodes().size(), 6U);
}

TEST_F(NodeManagerTest, AScanKeepsAndChecksTheUsersNodesEvenWhileTheyAreDown)
{
    setFaults(8, R"({"failure_rate":1})");
    NodeManager manager(config(hosts(2, 2)));
    // An entry stored before nodes carried the mark counts as no node of the user's.
    manager.init({ NodeModel::addedByUser(url(8), QStringLiteral("Own"), /*proxyMode=*/false), node(url(9)) });
    runTask(manager.performFullScan());

    const std::vector<QString> listed = urlsOf(manager);
    ASSERT_NE(std::find(listed.begin(), listed.end(), url(8)), listed.end()) << "the user's own node stays";
    EXPECT_EQ(std::find(listed.begin(), listed.end(), url(9)), listed.end());
    // Host 2 counts once though it is both built in and a participant, giving hosts 2 to 7 plus
    // url(8).
    EXPECT_EQ(listed.size(), 7U) << "with the built-in and the six discovered hosts";
    EXPECT_EQ(listed.back(), url(8)) << "sorted like the others: offline comes last";
    EXPECT_TRUE(manager.nodes().back().isUserAdded());
    EXPECT_FALSE(manager.nodes().back().isChecking());

    setFaults(8, "{}");
    // With its fault cleared, a check of just this URL marks it healthy and keeps the user mark.
    runTask(manager.checkNode(url(8)));
    const auto own = std::find_if(
        manager.nodes().begin(), manager.nodes().end(), [&](const NodeModel& node) { return node.url() == url(8); });
    ASSERT_NE(own, manager.nodes().end());
    EXPECT_TRUE(own->isHealthy());
    EXPECT_TRUE(own->isUserAdded());

    const std::vector<QString> before = urlsOf(manager);
    runTask(manager.checkNode(url(20)));
    EXPECT_EQ(urlsOf(manager), before) << "a URL that is not listed is not checked";
}

TEST_F(NodeManagerTest, ScanChecksTenNodesAtATime)
{
    // Hosts 3 to 26 hang, 24 in all, and only host 2 answers.
    for (int host = 3; host <= 26; ++host) {
        setFaults(host, R"({"hang":true})");
    }
    NodeManager manager(config(hosts(2, 26)));
    manager.init({});
    std::vector<int> samples;
    QTimer sampler;
    // Every 100 ms the sampler counts the requests held across the hung hosts, which shows how
    // many checks are in flight.
    QObject::connect(&sampler, &QTimer::timeout, [&] { samples.push_back(heldRequests(3, 26)); });
    sampler.start(100);
    runTask(manager.performFullScan());
    sampler.stop();

    // 25 nodes, the built-in hosts 2 to 26; the participants add none beyond them.
    ASSERT_EQ(manager.nodes().size(), 25U);
    EXPECT_EQ(*std::max_element(samples.begin(), samples.end()), 10) << "never more than one batch in flight";
    // Batches of 10, 10 and 5: the first holds the one answering node, so 9 silent ones.
    for (const int batch : { 9, 10, 5 }) {
        EXPECT_NE(std::find(samples.begin(), samples.end(), batch), samples.end()) << batch;
    }
    EXPECT_EQ(manager.nodes().front().url(), url(2)) << "the one healthy node leads";
}

TEST_F(NodeManagerTest, ANodeRemovedDuringItsCheckStaysRemoved)
{
    // 300 ms of latency keeps the check of url(3) running while the node is removed.
    setFaults(3, R"({"latency_ms":300})");
    NodeManager manager(config({}));
    manager.init({ node(url(2)), node(url(3)) });
    manager.setActive(1);
    QCoro::Task<bool> check = manager.checkActiveNode();
    manager.removeNode(1);
    // The check ends false and does not put the removed node back.
    EXPECT_FALSE(runTask(std::move(check)));
    EXPECT_EQ(urlsOf(manager), std::vector<QString> { url(2) });
}

} // namespace
} // namespace tesku
