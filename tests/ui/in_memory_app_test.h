#pragma once

#include "ui/app/tesku_wallet_app.h"

#include "in_memory_providers.h"
#include "qml_test_setup.h"
#include "screen_driver.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace tesku::testing {

/// The whole wallet offscreen over stores in memory: no devnode and no keyring, for screens
/// that need neither.
class InMemoryAppTest : public ::testing::Test {
protected:
    /// Makes the wallet, opening on `initialRoute`, without showing it yet.
    void makeApp(const QString& initialRoute)
    {
        prepareQml();
        ProvidersConfig config = m_stores.config();
        OpenedStores stores { config.walletRepository, config.nodeRepository, config.txRecordRepository, initialRoute,
            /*instanceLock=*/nullptr };
        m_app = std::make_unique<TeskuWalletApp>(std::move(stores), std::move(config));
    }

    /// Shows the wallet's window, to be driven through `m_screens`.
    void showScreens() { m_screens = std::make_unique<ScreenDriver>(*m_app); }

    void TearDown() override
    {
        // The node scan started with the wallet must not outlive the stores it reports to.
        if (m_app) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !m_app->providers().nodeManager().isScanning(); }, uiPatienceMs));
        }
    }

    InMemoryProviders m_stores;
    std::unique_ptr<TeskuWalletApp> m_app;
    std::unique_ptr<ScreenDriver> m_screens;
};

} // namespace tesku::testing
