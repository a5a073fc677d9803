/*
 * Checks NodeRepository over a real SQLite box store in a temporary directory: nodes are saved,
 * the store is reopened, and what loads back is compared with what a restart would see. The
 * fixture rebuilds store and repository in reopen(), so each check reads from disk rather than
 * from objects still in memory. Nodes sit in the box "nodes" under keys "node_<index>" beside an
 * "_activeUrl" entry, and loading follows the store's key order.
 */
#include "storage/node_repository.h"

#include "run_task.h"
#include "storage/sqlite_box_store.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tesku {
namespace {

using testing::runTask;

class NodeRepositoryTest : public ::testing::Test {
protected:
    void SetUp() override { reopen(); }

    // Replaces both the store and the repository and runs init again; the temporary directory
    // outlives them, so everything saved before is read back.
    void reopen()
    {
        m_store = runTask(SqliteBoxStore::open(m_directory.path()));
        m_repository = std::make_unique<NodeRepository>(m_store);
        runTask(m_repository->init());
    }

    static NodeModel node(int number)
    {
        const QString host = QStringLiteral("127.0.0.%1").arg(number);
        return NodeModel(QStringLiteral("http://%1:8000").arg(host), host, /*proxyMode=*/number % 2 == 0,
            NodeHealth { .latencyMs = number, .isOnline = true, .isHealthy = true });
    }

    static QStringList labels(const std::vector<NodeModel>& nodes)
    {
        QStringList result;
        for (const NodeModel& model : nodes) {
            result.append(model.label());
        }
        return result;
    }

    QTemporaryDir m_directory;
    std::shared_ptr<SqliteBoxStore> m_store;
    std::unique_ptr<NodeRepository> m_repository;
};

TEST_F(NodeRepositoryTest, LoadsInTheStoresKeyOrderSoPositionTenComesBeforeTwo)
{
    std::vector<NodeModel> nodes;
    // Twelve nodes reach two-digit indices; keys sort as text, so "node_10" and "node_11" follow
    // "node_1" and loaded[2] is node 10.
    for (int number = 0; number < 12; ++number) {
        nodes.push_back(node(number));
    }
    runTask(m_repository->saveNodes(nodes));
    reopen();
    const auto loaded = m_repository->loadNodes();
    EXPECT_EQ(labels(loaded),
        (QStringList { QStringLiteral("127.0.0.0"), QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.10"),
            QStringLiteral("127.0.0.11"), QStringLiteral("127.0.0.2"), QStringLiteral("127.0.0.3"),
            QStringLiteral("127.0.0.4"), QStringLiteral("127.0.0.5"), QStringLiteral("127.0.0.6"),
            QStringLiteral("127.0.0.7"), QStringLiteral("127.0.0.8"), QStringLiteral("127.0.0.9") }));
    EXPECT_EQ(loaded[2], node(10));
}

TEST_F(NodeRepositoryTest, SavingKeepsTheActiveUrlAndDropsTheOldList)
{
    runTask(m_repository->saveNodes({ node(1), node(2), node(3) }));
    // The active URL is saved between the two list saves; the second saveNodes must keep it while
    // replacing three nodes with one.
    runTask(m_repository->saveActiveUrl(node(2).url()));
    runTask(m_repository->saveNodes({ node(4) }));
    reopen();
    EXPECT_EQ(m_repository->loadActiveUrl(), node(2).url());
    EXPECT_EQ(m_repository->loadNodes(), std::vector<NodeModel> { node(4) });
    const auto box = runTask(m_store->openBox(QStringLiteral("nodes")));
    // Only node_0 is left beside the active URL, so the second save removed the old node_1 and
    // node_2 keys instead of leaving them behind.
    EXPECT_EQ(box->keys(), (QStringList { QStringLiteral("_activeUrl"), QStringLiteral("node_0") }));
}

TEST_F(NodeRepositoryTest, WithoutAnActiveUrlSavingWritesNone)
{
    runTask(m_repository->saveNodes({ node(1) }));
    reopen();
    EXPECT_EQ(m_repository->loadActiveUrl(), std::nullopt);
}

TEST_F(NodeRepositoryTest, BadEntriesAreSkippedAndTheRestKept)
{
    runTask(m_repository->saveNodes({ node(1), node(2) }));
    const auto box = runTask(m_store->openBox(QStringLiteral("nodes")));
    // node_5 is not JSON and node_6 holds only a url; both must be skipped and named on stderr.
    runTask(box->put(QStringLiteral("node_5"), QStringLiteral("not json")));
    runTask(box->put(QStringLiteral("node_6"), QStringLiteral("{\"url\":\"http://x:8000\"}")));
    // A well-formed entry whose key is not a node_ key; it is not loaded either.
    runTask(box->put(QStringLiteral("_other"), QStringLiteral("{\"url\":\"http://y:8000\",\"label\":\"y\"}")));
    reopen();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(m_repository->loadNodes(), (std::vector<NodeModel> { node(1), node(2) }));
    static_cast<void>(m_repository->loadNodes());
    const std::string report = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("node_5"), std::string::npos);
    EXPECT_NE(report.find("node_6"), std::string::npos);
    // Two loads run while stderr is captured, yet node_5 appears once, so a bad entry is reported
    // on the first load only.
    EXPECT_EQ(report.find("node_5", report.find("node_5") + 1), std::string::npos) << "reported once";
}

} // namespace
} // namespace tesku
