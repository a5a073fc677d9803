/*
 * Works the settings screens of the running wallet through the screen driver: changing the PIN,
 * keeping the wipe switch across a restart, choosing, removing, adding and refreshing nodes.
 * SettingsScreensTest starts the demo wallet and waits for it to settle. Its helpers read node
 * rows off the top page by the object name "nodeRow" and read the active node from the providers.
 * RefusingKeyringTest instead builds the app over in-memory stores, opened at /settings/security,
 * so the secret store can be made to fail reads and writes.
 */
#include "chain_app_test.h"
#include "in_memory_app_test.h"
#include "state/nodes_notifier.h"
#include "storage/auth_service.h"
#include "storage/secure_storage_service.h"
#include "ui/settings/node_settings_controller.h"
#include "ui/settings/security_settings_controller.h"

#include "running_node.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace tesku::testing {
namespace {

/// One row of the node list as it shows.
struct ShownNode {
    // Fields copied from the row's QML properties. row is kept so the buttons inside it can be
    // found later.
    QString url;
    QString label;
    QString status;
    bool active;
    QQuickItem* row;
};

/// The settings screens in the running wallet, against the devnode and the real keyring,
/// worked as a person would.
class SettingsScreensTest : public ChainAppTest {
protected:
    void SetUp() override
    {
        ChainAppTest::SetUp();
        startWithDemoWallet();
        settle();
    }

    /// Opens the node settings from the node row of the home screen.
    void openNodesFromHome() const
    {
        // The home screen's node row shares the object name "nodeRow" with the rows of the node
        // list.
        screens().click(QStringLiteral("nodeRow"));
        ASSERT_TRUE(screens().reaches(QStringLiteral("/settings/nodes")));
    }

    [[nodiscard]] std::vector<ShownNode> shownNodes() const
    {
        std::vector<ShownNode> shown;
        // The search starts at the top page, so rows on pages underneath are not counted.
        for (QQuickItem* row : ScreenDriver::findItems(screens().topPage(), QStringLiteral("nodeRow"))) {
            shown.push_back({ row->property("url").toString(), row->property("label").toString(),
                row->property("statusText").toString(), row->property("active").toBool(), row });
        }
        return shown;
    }

    [[nodiscard]] static QQuickItem* button(const ShownNode& node, const char* name)
    {
        // The search runs under the row, so each row finds its own buttons.
        return ScreenDriver::findItem(node.row, QString::fromLatin1(name));
    }

    [[nodiscard]] QString activeUrl() const
    {
        const std::optional<NodeModel>& active = app().providers().nodes().state().activeNode();
        // With no active node this gives an empty QString.
        return active ? active->url() : QString();
    }

    /// Waits until the security settings have read their values.
    [[nodiscard]] bool switchesReady() const
    {
        // An enabled wipe switch marks a finished read: a failed read leaves it disabled.
        return eventually([&] { return screens().control(QStringLiteral("wipeSwitch"))->isEnabled(); });
    }
};

TEST_F(SettingsScreensTest, ThePinIsChangedOnlyWhenTypedTwiceAlikeAndThenUnlocks)
{
    // The new PIN: typed once, then again to confirm, each time on the same field.
    const QString newPin = QStringLiteral("975310");
    screens().click(QStringLiteral("settingsButton"));
    ASSERT_TRUE(screens().reaches(QStringLiteral("/settings")));
    screens().click(QStringLiteral("securityEntry"));
    ASSERT_TRUE(screens().reaches(QStringLiteral("/settings/security")));
    // The message shows for two seconds only: a slow machine may look too late to see it.
    const QSignalSpy notices(
        screens().topController<SecuritySettingsController>(), &SecuritySettingsController::noticed);
    screens().click(QStringLiteral("changePinEntry"));
    ASSERT_TRUE(screens().reaches(QStringLiteral("/auth/pin-change")));

    // pin is the wallet's current PIN. The last check shows it stops working once the change is
    // made.
    screens().typeInto(QStringLiteral("pinField"), pin);
    ASSERT_TRUE(
        eventually([&] { return screens().text(QStringLiteral("pinTitle")) == QStringLiteral("Enter New PIN"); }));
    screens().typeInto(QStringLiteral("pinField"), newPin);
    EXPECT_EQ(screens().text(QStringLiteral("pinTitle")), QStringLiteral("Confirm New PIN"));
    // A mismatched confirmation shows an error, returns to "Enter New PIN" and stays on the PIN
    // change route.
    screens().typeInto(QStringLiteral("pinField"), QStringLiteral("975311"));
    EXPECT_EQ(screens().text(QStringLiteral("pinError")), QStringLiteral("PINs do not match. Try again."));
    EXPECT_EQ(screens().text(QStringLiteral("pinTitle")), QStringLiteral("Enter New PIN"));
    EXPECT_EQ(screens().path(), QStringLiteral("/auth/pin-change")) << "a mismatch changes nothing";

    screens().typeInto(QStringLiteral("pinField"), newPin);
    screens().typeInto(QStringLiteral("pinField"), newPin);
    ASSERT_TRUE(screens().reaches(QStringLiteral("/settings/security")));
    ASSERT_TRUE(eventually([&] { return notices.count() == 1; }));
    EXPECT_EQ(notices.front().front().toString(), QStringLiteral("PIN changed"));

    // Going to /auth/pin locks the wallet, so entering the new PIN must reach /home.
    app().router().go(QStringLiteral("/auth/pin"));
    ASSERT_TRUE(screens().reaches(QStringLiteral("/auth/pin")));
    screens().typeInto(QStringLiteral("pinField"), newPin);
    EXPECT_TRUE(screens().reaches(QStringLiteral("/home"))) << "the new PIN unlocks";
    EXPECT_FALSE(runTask(shared().authService().verifyPin(pin))) << "the old one no longer does";
}

TEST_F(SettingsScreensTest, TheWipeSwitchStoredOffSurvivesARestart)
{
    app().router().show(QStringLiteral("/settings/security"));
    ASSERT_TRUE(screens().reaches(QStringLiteral("/settings/security")));
    ASSERT_TRUE(switchesReady());
    QQuickItem* wipe = screens().control(QStringLiteral("wipeSwitch"));
    EXPECT_TRUE(wipe->property("checked").toBool()) << "on by default";
    // The click writes through to the keyring, so the stored value must turn off as well as the
    // switch.
    screens().click(wipe);
    ASSERT_TRUE(eventually([&] { return !wipe->property("checked").toBool(); }));
    EXPECT_FALSE(runTask(shared().secureStorage()->isWipeOnFailedAttempts()));

    restartApp();
    app().router().show(QStringLiteral("/settings/security"));
    ASSERT_TRUE(screens().reaches(QStringLiteral("/settings/security")));
    ASSERT_TRUE(switchesReady());
    EXPECT_FALSE(screens().control(QStringLiteral("wipeSwitch"))->property("checked").toBool());
}

TEST_F(SettingsScreensTest, AnotherNodeChosenShowsOnTheHomeRowAndRemovingTheActiveOneActivatesTheNext)
{
    openNodesFromHome();
    std::vector<ShownNode> shown = shownNodes();
    // At least two rows are needed so that an inactive one can be chosen.
    ASSERT_GE(shown.size(), 2U);
    const auto other = std::find_if(shown.begin(), shown.end(),
        [](const ShownNode& node) { return !node.active && node.status.endsWith(QStringLiteral("ms")); });
    ASSERT_NE(other, shown.end()) << "the devnode answers on two addresses";
    EXPECT_FALSE(button(*other, "activeChip")->isVisible());
    screens().click(button(*other, "chooseNodeButton"));
    EXPECT_EQ(activeUrl(), other->url);

    screens().click(QStringLiteral("backButton"));
    ASSERT_TRUE(screens().reaches(QStringLiteral("/home")));
    EXPECT_EQ(screens().text(QStringLiteral("nodeLabel")), other->label);

    openNodesFromHome();
    shown = shownNodes();
    const auto active = std::find_if(shown.begin(), shown.end(), [](const ShownNode& node) { return node.active; });
    ASSERT_NE(active, shown.end());
    EXPECT_TRUE(button(*active, "activeChip")->isVisible());
    EXPECT_FALSE(button(*active, "chooseNodeButton")->isVisible());
    // The expected new active node is the row after the removed one, or the first row when the
    // removed one was last.
    const QString next = std::next(active) != shown.end() ? std::next(active)->url : shown.front().url;
    screens().click(button(*active, "removeNodeButton"));
    EXPECT_EQ(activeUrl(), next);
    // The row disappears asynchronously, so the count is polled.
    EXPECT_TRUE(eventually([&] { return shownNodes().size() == shown.size() - 1; }));
}

TEST_F(SettingsScreensTest, ANodeMadeToFailShowsOfflineAfterAScan)
{
    openNodesFromHome();
    auto* controller = screens().topController<NodeSettingsController>();
    ASSERT_NE(controller, nullptr);
    bool sawChecking = false;
    const QObject watching;
    QObject::connect(controller, &NodeSettingsController::stateChanged, &watching,
        [&] { sawChecking = sawChecking || controller->checking(); });
    // Sets failure_rate 1 on node 1 only, so that node fails every call while node 0 stays
    // healthy.
    setFaults({ { "failure_rate", 1 } }, 1);

    screens().click(QStringLiteral("refreshNodesButton"));
    // Both conditions are required because the refresh may not have started checking when the
    // click returns.
    ASSERT_TRUE(eventually([&] { return sawChecking && !controller->checking(); }));
    EXPECT_TRUE(screens().shows(QStringLiteral("refreshNodesButton")));
    const std::vector<ShownNode> shown = shownNodes();
    const auto failing
        = std::find_if(shown.begin(), shown.end(), [&](const ShownNode& node) { return node.url == nodeUrl(1); });
    ASSERT_NE(failing, shown.end());
    EXPECT_EQ(failing->status, QStringLiteral("Offline"));
    EXPECT_EQ(shown.front().url, nodeUrl(0)) << "the one healthy node leads";
}

TEST_F(SettingsScreensTest, TheAddNodeDialogRefusesAListedNodeAndChecksANewOneAtOnce)
{
    // A host's own node, at an address that is neither built in nor discovered.
    const devnode::test::RunningNode own;
    // A separate devnode, so its URL is in neither the built-in nor the discovered list.
    const QString ownUrl = QStringLiteral("http://%1:%2").arg(QString::fromStdString(own.host())).arg(own.port());
    openNodesFromHome();
    const std::size_t listed = shownNodes().size();

    screens().click(QStringLiteral("addNodeEntry"));
    // An uppercased URL with a trailing slash is still recognised as node 0.
    screens().typeInto(QStringLiteral("nodeUrlField"), nodeUrl(0).toUpper() + u'/');
    screens().click(QStringLiteral("addNodeButton"));
    EXPECT_EQ(screens().text(QStringLiteral("nodeUrlError")), QStringLiteral("This node is already listed."));
    EXPECT_TRUE(screens().shows(QStringLiteral("nodeUrlField"))) << "the dialog stays open";

    // retype replaces the refused text rather than appending to it.
    screens().retype(QStringLiteral("nodeUrlField"), ownUrl + u'/');
    screens().click(QStringLiteral("addNodeButton"));
    EXPECT_TRUE(eventually([&] { return !screens().shows(QStringLiteral("nodeUrlField")); }));
    // Reads the rows afresh on each call, because the list changes while the check runs.
    const auto ownRow = [&]() -> std::optional<ShownNode> {
        const std::vector<ShownNode> shown = shownNodes();
        const auto found
            = std::find_if(shown.begin(), shown.end(), [&](const ShownNode& node) { return node.url == ownUrl; });
        return found == shown.end() ? std::nullopt : std::optional<ShownNode>(*found);
    };
    // A latency in the status shows the new node was checked without pressing refresh.
    ASSERT_TRUE(eventually([&] { return ownRow() && ownRow()->status.endsWith(QStringLiteral("ms")); }))
        << "checked without a scan";
    EXPECT_EQ(ownRow()->label, QStringLiteral("Custom Node"));
    EXPECT_EQ(shownNodes().size(), listed + 1);
}

/// The security settings over a keyring in memory that can be made to refuse.
class RefusingKeyringTest : public InMemoryAppTest {
protected:
    void SetUp() override { makeApp(QStringLiteral("/settings/security")); }
};

TEST_F(RefusingKeyringTest, ARefusedReadLeavesTheSwitchesDisabledWithTheErrorShown)
{
    // The store fails before the screens show, so the very first read fails.
    m_stores.secrets->setUnreachable(true);
    showScreens();
    const QString error = m_screens->text(QStringLiteral("securityLoadError"));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Could not read the security settings: "))) << error.toStdString();
    EXPECT_FALSE(m_screens->control(QStringLiteral("wipeSwitch"))->isEnabled());
    // With no values read, the fingerprint switch is hidden, not just disabled.
    EXPECT_FALSE(m_screens->shows(QStringLiteral("biometricSwitch")));
}

TEST_F(RefusingKeyringTest, ARefusedWriteLeavesTheSwitchWhereItWasAndSaysSo)
{
    showScreens();
    QQuickItem* fingerprint = m_screens->control(QStringLiteral("biometricSwitch"));
    // Waits for the read to finish before the store is made to fail, so only the write is refused.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fingerprint->isEnabled(); }, uiPatienceMs));
    m_stores.biometrics->accepts = true;
    m_stores.secrets->setUnreachable(true);
    const QSignalSpy notices(
        m_screens->topController<SecuritySettingsController>(), &SecuritySettingsController::noticed);
    m_screens->click(fingerprint);
    ASSERT_TRUE(QTest::qWaitFor([&] { return notices.count() == 1; }, uiPatienceMs));
    EXPECT_TRUE(notices.front().front().toString().startsWith(QStringLiteral("Could not save the setting: ")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_screens->shows(QStringLiteral("snackbarText")); }, uiPatienceMs));
    // The switch stays off after the refused write and is enabled again afterwards.
    EXPECT_FALSE(fingerprint->property("checked").toBool());
    EXPECT_TRUE(QTest::qWaitFor([&] { return fingerprint->isEnabled(); }, uiPatienceMs));
}

} // namespace
} // namespace tesku::testing
