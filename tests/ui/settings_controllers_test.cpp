/*
 * Tests the settings controllers and the node text helpers without any screens. Two tables feed
 * NodeHealth flags and a checking flag into nodeStatusText, nodeSummary, activeNodeTone and
 * activeNodeStatusText, and compare the words and tone they give. The SettingsControllersTest
 * fixture builds Providers over in-memory stores, with the real router placed at /settings.
 * listNodes loads the notifier once and then swaps in a new node list with its first entry active.
 * TearDown waits for every node check to end. The security tests drive SecuritySettingsController
 * with runTask or waitUntil, and flip the fake biometrics and secret store to make scans, reads or
 * writes fail.
 */
#include "state/nodes_notifier.h"
#include "storage/auth_service.h"
#include "storage/secure_storage_service.h"
#include "ui/app/app_routes.h"
#include "ui/settings/node_settings_controller.h"
#include "ui/settings/security_settings_controller.h"
#include "ui/settings/settings_controller.h"
#include "ui/widgets/node_text.h"

#include "state/providers.h"
#include "ui/nav/router.h"

#include "in_memory_providers.h"
#include "wait_until.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace tesku::testing {
namespace {

// One row of the node text table: flags names the case and becomes its test name, while statusText
// and summary are the expected outputs.
struct NodeTextCase {
    const char* flags;
    NodeHealth health;
    bool checking;
    const char* statusText;
    const char* summary;
};

class NodeTexts : public ::testing::TestWithParam<NodeTextCase> { };

// Every case uses the same url and the label "main", so only the health and checking flags change
// the texts.
TEST_P(NodeTexts, FollowTheFlagsInTheirOrder)
{
    const NodeTextCase& c = GetParam();
    const NodeModel node(QStringLiteral("http://127.0.0.2:8000"), QStringLiteral("main"), true, c.health, c.checking);
    EXPECT_EQ(nodeStatusText(node), QString::fromLatin1(c.statusText));
    EXPECT_EQ(nodeSummary(node), QString::fromLatin1(c.summary));
}

// Example: a healthy node at 85 ms shows "85ms" and "main (85ms)". While it is checked again, the
// status turns to "Checking..." but the summary keeps the latency. Syncing and
// online-but-unhealthy nodes share the summary "(not synced)" and differ only in status. An
// all-default NodeHealth counts as offline.
INSTANTIATE_TEST_SUITE_P(Table, NodeTexts,
    ::testing::Values(NodeTextCase { "healthy", { .latencyMs = 85, .isOnline = true, .isHealthy = true }, false, "85ms",
                          "main (85ms)" },
        NodeTextCase { "healthy, being checked again", { .latencyMs = 85, .isOnline = true, .isHealthy = true }, true,
            "Checking...", "main (85ms)" },
        NodeTextCase { "online and syncing", { .latencyMs = 40, .isSyncing = true, .isOnline = true }, false,
            "Syncing...", "main (not synced)" },
        NodeTextCase { "online, not syncing, not healthy", { .latencyMs = 40, .isOnline = true }, false, "Not synced",
            "main (not synced)" },
        NodeTextCase { "offline", { .latencyMs = 40 }, false, "Offline", "main (offline)" },
        NodeTextCase { "never checked", {}, false, "Offline", "main (offline)" }),
    [](const ::testing::TestParamInfo<NodeTextCase>& tested) {
        // Test names may hold only letters, digits and underscores, so "healthy, being checked
        // again" becomes "healthy__being_checked_again".
        std::string name = tested.param.flags;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return std::isalnum(c) == 0; }, '_');
        return name;
    });

// The active node row also weighs the last call. A failed call turns a healthy success into a
// warning with "Not answering". Offline stays an error with "Offline" either way. "Checking..."
// replaces the words but never the tone.
TEST(ActiveNodeRow, TellsTheLastCallAsWellAsTheCheckInColourAndWords)
{
    const NodeHealth healthy { .latencyMs = 85, .isOnline = true, .isHealthy = true };
    const NodeHealth notSynced { .latencyMs = 40, .isSyncing = true, .isOnline = true };
    // checking defaults to false, so only the last two rows set it.
    const struct {
        const char* name;
        NodeHealth health;
        bool lastCallFailed;
        Palette::Tone tone;
        const char* status;
        bool checking = false;
    } cases[] = {
        { "healthy, last call answered", healthy, false, Palette::Tone::success, "85ms" },
        { "healthy, last call failed", healthy, true, Palette::Tone::warning, "Not answering" },
        { "not synced", notSynced, false, Palette::Tone::warning, "Not synced" },
        { "not synced, last call failed", notSynced, true, Palette::Tone::warning, "Not answering" },
        { "offline", {}, false, Palette::Tone::error, "Offline" },
        { "offline, last call failed", {}, true, Palette::Tone::error, "Offline" },
        { "never checked, being checked", {}, false, Palette::Tone::error, "Checking...", true },
        { "healthy, last call failed, being checked", healthy, true, Palette::Tone::warning, "Checking...", true },
    };
    for (const auto& row : cases) {
        const NodeModel node(
            QStringLiteral("http://127.0.0.2:8000"), QStringLiteral("main"), true, row.health, row.checking);
        // The loop is not parameterised, so row.name labels each failure.
        EXPECT_EQ(activeNodeTone(node, row.lastCallFailed), row.tone) << row.name;
        EXPECT_EQ(activeNodeStatusText(node, row.lastCallFailed), QString::fromLatin1(row.status)) << row.name;
    }
}

/// The settings controllers over stores in memory (the stores are not the subject here) and
/// the real router. Nodes are loopback addresses that never answer.
class SettingsControllersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Providers are rebuilt for every test over the stores' config, so no node list or secret
        // carries over from one test to the next.
        m_providers = std::make_unique<Providers>(m_stores.config());
        m_router.go(QStringLiteral("/settings"));
    }

    NodesNotifier& nodes() { return m_providers->nodes(); }

    /// Lists `urls` as the node list, the first active, as a stored list would.
    void listNodes(std::initializer_list<const char*> urls)
    {
        // The load runs only on the first call in a test. Waiting until nothing scans or checks
        // means the list set below starts from a quiet manager.
        if (!m_loaded) {
            // As at start: the notifier follows the manager's checks from here on.
            nodes().load();
            ASSERT_TRUE(waitUntil([&] { return checksSettled(); }));
            m_loaded = true;
        }
        std::vector<NodeModel> listed;
        for (const char* url : urls) {
            listed.emplace_back(QString::fromLatin1(url), QString::fromLatin1(url));
        }
        // init replaces the whole list, so a later call swaps one node for three rather than
        // appending to it.
        m_providers->nodeManager().init(std::move(listed));
        nodes().setActive(0);
    }

    // Each call builds a new controller over the providers' secure storage, auth service and the
    // shared router. The caller owns it.
    [[nodiscard]] std::unique_ptr<SecuritySettingsController> security()
    {
        return std::make_unique<SecuritySettingsController>(
            *m_providers->secureStorage(), m_providers->authService(), m_router);
    }

    // Settled means no scan is running and no node is marked as checking. Both listNodes and
    // TearDown wait on it.
    [[nodiscard]] bool checksSettled()
    {
        const NodeManager& manager = m_providers->nodeManager();
        return !manager.isScanning()
            && std::none_of(manager.nodes().begin(), manager.nodes().end(),
                [](const NodeModel& node) { return node.isChecking(); });
    }

    void TearDown() override
    {
        // The checks of added nodes report to the stores: they end first.
        ASSERT_TRUE(waitUntil([&] { return checksSettled(); }));
    }

    bool m_loaded = false;
    // m_stores is declared before m_providers because the providers are built from its config.
    // Members are destroyed in reverse order, so the providers go first.
    InMemoryProviders m_stores;
    std::unique_ptr<Providers> m_providers;
    Router m_router { appRouteTable() };
};

// At least one change signal is expected, because both init and setActive can alter the active
// node.
TEST_F(SettingsControllersTest, TheNodeSubtitleFollowsTheActiveNodeAndIsEmptyWithoutOne)
{
    SettingsController settings(nodes(), m_router);
    EXPECT_TRUE(settings.nodeSubtitle().isEmpty()) << "no active node yet";
    QSignalSpy changes(&settings, &SettingsController::nodeSubtitleChanged);
    listNodes({ "http://127.0.0.1:1", "http://127.0.0.2:1" });
    EXPECT_GE(changes.count(), 1);
    EXPECT_EQ(settings.nodeSubtitle(), QStringLiteral("http://127.0.0.1:1 (offline)"));
    nodes().setActive(1);
    EXPECT_EQ(settings.nodeSubtitle(), QStringLiteral("http://127.0.0.2:1 (offline)"));
}

TEST_F(SettingsControllersTest, ASingleNodeHasNoDeleteButtonAndRowsFindTheirNodeByUrl)
{
    listNodes({ "http://127.0.0.1:1" });
    NodeSettingsController settings(nodes(), m_router);
    EXPECT_FALSE(settings.canRemove());
    // With only one node listed, remove is ignored and the list stays at one.
    settings.remove(QStringLiteral("http://127.0.0.1:1"));
    EXPECT_EQ(nodes().state().nodes().size(), 1U);

    listNodes({ "http://127.0.0.1:1", "http://127.0.0.2:1", "http://127.0.0.3:1" });
    EXPECT_TRUE(settings.canRemove());
    // The same model object is read after each change, so it updates in place rather than being
    // replaced.
    NodeListModel& rows = *settings.nodes();
    ASSERT_EQ(rows.rowCount(), 3);
    EXPECT_TRUE(rows.index(0).data(NodeListModel::ActiveRole).toBool());
    EXPECT_FALSE(rows.index(1).data(NodeListModel::ActiveRole).toBool());

    settings.choose(QStringLiteral("http://127.0.0.3:1"));
    EXPECT_EQ(nodes().state().activeNode()->url(), QStringLiteral("http://127.0.0.3:1"));
    EXPECT_TRUE(rows.index(2).data(NodeListModel::ActiveRole).toBool());
    // Removing the active node when it is last in the list makes the first node active.
    settings.remove(QStringLiteral("http://127.0.0.3:1"));
    EXPECT_EQ(nodes().state().activeNode()->url(), QStringLiteral("http://127.0.0.1:1"))
        << "the active last node removed: the first takes over";
    settings.remove(QStringLiteral("http://127.0.0.9:1"));
    EXPECT_EQ(rows.rowCount(), 2) << "a node no longer listed is left alone";
}

// closes is what add() should return, and refused is whether an error text should be set.
struct AddNodeCase {
    const char* name;
    const char* url;
    const char* label;
    bool closes;
    /// The node listed last afterwards, as "url label"; nullptr when nothing was added.
    const char* added;
    bool refused;
};

// Each case gets its own fixture, and so fresh providers and a one-node list.
class AddNodeTest : public SettingsControllersTest, public ::testing::WithParamInterface<AddNodeCase> { };

TEST_P(AddNodeTest, AddsOnlyANewWebNodeAndSaysWhyNot)
{
    const AddNodeCase& c = GetParam();
    listNodes({ "http://127.0.0.1:8000" });
    NodeSettingsController settings(nodes(), m_router);
    AddNodeForm& form = *settings.addNodeForm();
    // clear resets the form as an opening of the dialog does. Proxy mode is then switched off so
    // the added node can be checked for it.
    form.clear();
    EXPECT_TRUE(form.proxyMode()) << "each opening starts with the proxy mode on";
    form.editUrl(QString::fromLatin1(c.url));
    form.editLabel(QString::fromLatin1(c.label));
    form.setProxyMode(false);

    EXPECT_EQ(form.add(), c.closes);
    EXPECT_EQ(!form.error().isEmpty(), c.refused) << form.error().toStdString();
    const std::vector<NodeModel>& listed = nodes().state().nodes();
    if (c.added == nullptr) {
        EXPECT_EQ(listed.size(), 1U);
        return;
    }
    ASSERT_EQ(listed.size(), 2U);
    // The added node is found by isUserAdded rather than by position, because nodes listed through
    // init are not user-added.
    const auto added
        = std::find_if(listed.begin(), listed.end(), [](const NodeModel& node) { return node.isUserAdded(); });
    ASSERT_NE(added, listed.end());
    EXPECT_EQ(added->url() + u' ' + added->label(), QString::fromLatin1(c.added));
    EXPECT_FALSE(added->proxyMode());
}

INSTANTIATE_TEST_SUITE_P(Table, AddNodeTest,
    ::testing::Values(AddNodeCase { "SpacesOnlyDoNothing", "   ", "x", false, nullptr, false },
        AddNodeCase { "AnEmptyLabelListsCustomNode", " http://127.0.0.2:1/ ", "  ", true,
            "http://127.0.0.2:1 Custom Node", false },
        AddNodeCase { "TheLabelIsTrimmed", "HTTP://127.0.0.2:1", " Home ", true, "http://127.0.0.2:1 Home", false },
        AddNodeCase { "AListedUrlChangesNothing", "HTTP://127.0.0.1:8000/", "x", false, nullptr, true },
        AddNodeCase { "AFileUrlIsRefused", "file:///etc", "x", false, nullptr, true },
        AddNodeCase { "APathIsRefused", "http://127.0.0.2:1/api", "x", false, nullptr, true }),
    [](const ::testing::TestParamInfo<AddNodeCase>& tested) { return std::string(tested.param.name); });

TEST_F(SettingsControllersTest, AnAddedNodeIsCheckedAtOnce)
{
    listNodes({ "http://127.0.0.1:8000" });
    NodeSettingsController settings(nodes(), m_router);
    const QString url = QStringLiteral("http://127.0.0.2:1");
    bool seenChecking = false;
    // watching is the connection's context: it dies at the end of the test, so the lambda and its
    // captured locals are never called after that.
    const QObject watching;
    QObject::connect(&nodes(), &NodesNotifier::stateChanged, &watching, [&] {
        const std::vector<NodeModel>& listed = nodes().state().nodes();
        // The flag latches once true, because the checking state can come and go between event
        // loop turns.
        seenChecking = seenChecking || std::any_of(listed.begin(), listed.end(), [&](const NodeModel& node) {
            return node.url() == url && node.isChecking();
        });
    });
    settings.addNodeForm()->editUrl(url);
    ASSERT_TRUE(settings.addNodeForm()->add());
    ASSERT_TRUE(waitUntil([&] { return !nodes().state().isChecking(); }));
    EXPECT_TRUE(seenChecking);
    EXPECT_FALSE(settings.checking());
    NodeListModel& rows = *settings.nodes();
    QStringList statuses;
    for (int row = 0; row < rows.rowCount(); ++row) {
        statuses.append(rows.index(row).data(NodeListModel::StatusTextRole).toString());
    }
    // Both nodes are loopback ports with nothing listening, so each ends as "Offline".
    EXPECT_EQ(statuses, QStringList({ "Offline", "Offline" })) << "the check has ended: nothing answers there";
}

TEST_F(SettingsControllersTest, AMachineWithoutFingerprintsShowsTwoEntriesAndAFreshStoreTheDefaults)
{
    // Each pass builds a fresh controller over a fresh store, so the expected defaults are the
    // fingerprint off and the wipe on.
    for (const bool available : { false, true }) {
        m_stores.biometrics->available = available;
        auto settings = security();
        EXPECT_FALSE(settings->loaded());
        runTask(settings->load());
        EXPECT_TRUE(settings->loaded());
        EXPECT_EQ(settings->biometricAvailable(), available) << "the fingerprint entry shows only with a reader";
        EXPECT_FALSE(settings->biometricEnabled());
        EXPECT_TRUE(settings->wipeEnabled());
    }
}

TEST_F(SettingsControllersTest, TheFingerprintSwitchTurnsOnOnlyAfterAPassedScan)
{
    auto settings = security();
    runTask(settings->load());
    SecureStorageService& storage = *m_providers->secureStorage();

    m_stores.biometrics->accepts = false;
    // A refused scan leaves the switch off and writes nothing under the raw key in the secret
    // store.
    runTask(settings->storeBiometric(true));
    EXPECT_FALSE(settings->biometricEnabled());
    EXPECT_FALSE(runTask(m_stores.secrets->read(QStringLiteral("biometric_enabled")))) << "nothing stored";

    m_stores.biometrics->accepts = true;
    runTask(settings->storeBiometric(true));
    EXPECT_TRUE(settings->biometricEnabled());
    EXPECT_TRUE(runTask(storage.isBiometricEnabled()));

    // With every scan failing, turning the switch off still succeeds, which shows that disabling
    // skips the scan.
    m_stores.biometrics->fails = true;
    runTask(settings->storeBiometric(false));
    EXPECT_FALSE(settings->biometricEnabled()) << "turning it off asks for nothing";
    EXPECT_FALSE(runTask(storage.isBiometricEnabled()));
}

TEST_F(SettingsControllersTest, SwitchesWaitForTheValuesAndAFailedWriteLeavesThemWhereTheyWere)
{
    auto settings = security();
    QSignalSpy notices(settings.get(), &SecuritySettingsController::noticed);
    // Before load the values are unknown, so the switch is ignored and the stored value stays on.
    settings->switchWipe(false);
    EXPECT_TRUE(runTask(m_providers->secureStorage()->isWipeOnFailedAttempts())) << "no change before the read";

    runTask(settings->load());
    m_stores.secrets->setUnreachable(true);
    settings->switchWipe(false);
    // The wait is on saving rather than on the value, because a failed write leaves the value
    // where it was.
    ASSERT_TRUE(waitUntil([&] { return !settings->saving(); }));
    EXPECT_TRUE(settings->wipeEnabled());
    ASSERT_EQ(notices.count(), 1);
    EXPECT_TRUE(notices.front().front().toString().startsWith(QStringLiteral("Could not save the setting: ")));

    m_stores.secrets->setUnreachable(false);
    settings->switchWipe(false);
    ASSERT_TRUE(waitUntil([&] { return !settings->wipeEnabled(); }));
    EXPECT_FALSE(runTask(m_providers->secureStorage()->isWipeOnFailedAttempts()));
}

TEST_F(SettingsControllersTest, AFailedReadLeavesTheSwitchesUnloadedWithTheErrorShown)
{
    m_stores.secrets->setUnreachable(true);
    auto settings = security();
    // opened() starts the read itself. An unreachable store then sets loadError and leaves loaded
    // false.
    settings->opened();
    ASSERT_TRUE(waitUntil([&] { return !settings->loadError().isEmpty(); }));
    EXPECT_TRUE(settings->loadError().startsWith(QStringLiteral("Could not read the security settings: ")));
    EXPECT_FALSE(settings->loaded());
}

TEST_F(SettingsControllersTest, BackingOutOfThePinChangeSaysPinNotChanged)
{
    // Starting at /settings/security gives the router a screen to come back to from the PIN
    // change.
    m_router.go(QStringLiteral("/settings/security"));
    auto settings = security();
    QSignalSpy notices(settings.get(), &SecuritySettingsController::noticed);
    settings->changePin();
    ASSERT_TRUE(waitUntil([&] { return m_router.currentPath() == QStringLiteral("/auth/pin-change"); }));
    // Going back from the PIN change without finishing it makes the controller emit exactly one
    // notice.
    m_router.back(false);
    ASSERT_TRUE(waitUntil([&] { return notices.count() == 1; }));
    EXPECT_EQ(notices.front().front().toString(), QStringLiteral("PIN not changed"));
}

} // namespace
} // namespace tesku::testing
