/*
 * Tests the choice of first route and how AppInitializer starts and locks, over in-memory
 * providers and a real Router. startedOn sets up each run: it goes to the initial route and pushes
 * /settings. A lock then shows as the router leaving the form for the PIN screen with depth 1.
 * start loads wallets and nodes only after it returns. A hide followed by a show locks only when
 * the run began on a route other than onboarding.
 */
#include "state/nodes_notifier.h"
#include "state/wallets_notifier.h"
#include "ui/app/app_initializer.h"
#include "ui/app/app_routes.h"
#include "ui/app/startup.h"

#include "state/providers.h"
#include "ui/nav/router.h"

#include "in_memory_providers.h"
#include "wait_until.h"

#include <QSignalSpy>
#include <QWindow>

#include <gtest/gtest.h>

namespace tesku::testing {
namespace {

const QString onboarding = QStringLiteral("/onboarding/create");
const QString pinScreen = QStringLiteral("/auth/pin");
const QString home = QStringLiteral("/home");

TEST(InitialRoute, FollowsTheWalletsAndThePin)
{
    EXPECT_EQ(chooseInitialRoute(/*hasWallets=*/false, /*pinSet=*/false), onboarding);
    // A set PIN sends the app to the PIN screen even when no wallet record was read.
    EXPECT_EQ(chooseInitialRoute(/*hasWallets=*/false, /*pinSet=*/true), pinScreen) << "no record read";
    EXPECT_EQ(chooseInitialRoute(/*hasWallets=*/true, /*pinSet=*/true), pinScreen);
    EXPECT_EQ(chooseInitialRoute(/*hasWallets=*/true, /*pinSet=*/false), home);
}

class AppInitializerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The repository pointer is kept before the config is moved into Providers, so tests can
        // write records directly.
        ProvidersConfig config = m_stores.config();
        m_wallets = config.walletRepository;
        m_providers = std::make_unique<Providers>(std::move(config));
    }

    void TearDown() override
    {
        // Each test ends only after any node scan started by the providers has finished.
        ASSERT_TRUE(waitUntil([&] { return !m_providers->nodeManager().isScanning(); }));
    }

    /// A run that began on `initialRoute` and has moved on from it to a form.
    std::unique_ptr<AppInitializer> startedOn(const QString& initialRoute)
    {
        m_router.go(initialRoute);
        // The push's result is not needed; it only puts a form above the initial route.
        static_cast<void>(m_router.push(QStringLiteral("/settings")));
        // The initializer is built after the router already shows the form, and is told the run's
        // initial route.
        return std::make_unique<AppInitializer>(initialRoute, *m_providers, m_router);
    }

    InMemoryProviders m_stores;
    std::shared_ptr<WalletRepository> m_wallets;
    std::unique_ptr<Providers> m_providers;
    Router m_router { appRouteTable() };
};

TEST_F(AppInitializerTest, TheLoadsRunRightAfterStart)
{
    runTask(m_wallets->createWallet(
        WalletModel(QStringLiteral("1700000000000"), QStringLiteral("Main"), QStringLiteral("tesku1main"))));
    auto initializer = startedOn(home);
    QSignalSpy nodesPublished(&m_providers->nodes(), &NodesNotifier::stateChanged);
    initializer->start();
    // Checked right after start, before the event loop turns, so nothing has loaded yet.
    EXPECT_TRUE(m_providers->wallets().wallets().empty()) << "nothing loads inside the first frame";
    EXPECT_EQ(nodesPublished.count(), 0);
    // Turning the loop lets the deferred loads run.
    ASSERT_TRUE(waitUntil([&] { return !m_providers->wallets().wallets().empty(); }));
    EXPECT_GE(nodesPublished.count(), 1) << "the node list was loaded too";
    EXPECT_FALSE(initializer->deviceCompromised());
}

TEST_F(AppInitializerTest, ShowingTheWindowAgainAfterHidingItLocks)
{
    // Both minimising and hiding count as a hide.
    for (const QWindow::Visibility hidden : { QWindow::Minimized, QWindow::Hidden }) {
        auto initializer = startedOn(home);
        initializer->visibilityChanged(hidden);
        EXPECT_TRUE(initializer->isHidden());
        initializer->visibilityChanged(QWindow::Windowed);
        EXPECT_FALSE(initializer->isHidden());
        EXPECT_EQ(m_router.currentPath(), pinScreen);
        // Depth 1 shows that the PIN screen replaced the whole stack instead of being pushed.
        EXPECT_EQ(m_router.depth(), 1) << "the screens that were open are gone";
    }
}

TEST_F(AppInitializerTest, NothingButAReturnFromHidingLocks)
{
    // This run began on the PIN screen and is only maximised and restored, with no hide, so it
    // must not lock.
    auto initializer = startedOn(pinScreen);
    initializer->visibilityChanged(QWindow::Maximized);
    initializer->visibilityChanged(QWindow::Windowed);
    EXPECT_EQ(m_router.currentPath(), QStringLiteral("/settings")) << "shown without a hide: no lock";

    auto onboardingRun = startedOn(onboarding);
    onboardingRun->visibilityChanged(QWindow::Minimized);
    onboardingRun->visibilityChanged(QWindow::Windowed);
    EXPECT_EQ(m_router.currentPath(), QStringLiteral("/settings")) << "a run begun on onboarding never locks";
}

TEST_F(AppInitializerTest, ARealWindowLocksAfterMinimisingNotAfterLosingFocus)
{
    auto initializer = startedOn(home);
    QWindow window;
    initializer->watch(window);
    window.show();
    window.requestActivate();
    QWindow other;
    other.show();
    other.requestActivate();
    // Lets the window system deliver the focus change before the route is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_router.currentPath(), QStringLiteral("/settings")) << "losing focus does not lock";

    window.showMinimized();
    // Real window state changes arrive asynchronously, so the test waits for them.
    ASSERT_TRUE(waitUntil([&] { return initializer->isHidden(); }));
    window.showNormal();
    ASSERT_TRUE(waitUntil([&] { return m_router.currentPath() == pinScreen; }));
}

} // namespace
} // namespace tesku::testing
