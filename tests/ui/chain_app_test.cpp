/*
 * Runs the whole wallet app in tests. startWithDemoWallet imports the demo wallet and sets the PIN
 * through the fixture's own providers, and only then does openApp build TeskuWalletApp and its
 * ScreenDriver over the fixture's stores. closeApp takes them down in the order the balance
 * fetches need.
 */
#include "chain_app_test.h"

#include "chain/balance_repository.h"
#include "state/balance_notifier.h"
#include "storage/auth_service.h"

#include "example_genesis.h"
#include "qml_test_setup.h"

namespace tesku::testing {

void ChainAppTest::TearDown()
{
    // A test may never open the app, so teardown closes it only if it exists.
    if (m_app) {
        closeApp();
    }
    StateTest::TearDown();
}

void ChainAppTest::closeApp()
{
    // The balance repository must outlive the fetches it serves: stop the timer, let the last
    // fetch end.
    m_app->providers().balance().dispose();
    EXPECT_TRUE(waitUntil([&] { return m_app->providers().balanceRepository().fetchesInFlight() == 0; }));
    quiesce();
    // The driver was built from the app, so it is reset before the app.
    m_screens.reset();
    m_app.reset();
}

void ChainAppTest::openApp()
{
    OpenedStores stores { m_walletRepository, m_nodeRepository, m_txRecordRepository, QStringLiteral("/home"),
        /*instanceLock=*/nullptr };
    m_app = std::make_unique<TeskuWalletApp>(std::move(stores), config());
    m_screens = std::make_unique<ScreenDriver>(*m_app);
}

void ChainAppTest::restartApp()
{
    closeApp();
    openApp();
}

Providers& ChainAppTest::shared()
{
    // Until the app is open, the state fixture's own providers serve instead.
    return m_app ? m_app->providers() : StateTest::shared();
}

void ChainAppTest::startWithDemoWallet()
{
    prepareQml();
    importWallet(QStringLiteral("Demo"), devnode::test::genesis::demoMnemonic);
    runTask(m_providers->authService().createPin(pin));
    quiesce();
    openApp();
}

} // namespace tesku::testing
