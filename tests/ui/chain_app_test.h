#pragma once

#include "ui/app/tesku_wallet_app.h"

#include "qml_test_setup.h"
#include "screen_driver.h"
#include "state_test.h"

#include <QTest>

#include <functional>

namespace tesku::testing {

/// The whole wallet offscreen as a person runs it: real SQLite files, the real keyring and a
/// devnode whose genesis holds the demo account's past transactions.
class ChainAppTest : public StateTest {
protected:
    static inline const QString pin = QStringLiteral("246810");

    void TearDown() override;
    [[nodiscard]] Providers& shared() override;

    /// Restores the demo wallet, sets the PIN, and opens the wallet on "/home" with the
    /// devnode found by the usual scan.
    void startWithDemoWallet();
    /// Closes the wallet and opens it again on "/home" over the same stores, as a person
    /// quitting and starting it again.
    void restartApp();
    [[nodiscard]] ScreenDriver& screens() const { return *m_screens; }
    /// Whether `condition` holds within the patience the screens are given.
    [[nodiscard]] static bool eventually(const std::function<bool()>& condition)
    {
        return QTest::qWaitFor(condition, uiPatienceMs);
    }
    [[nodiscard]] TeskuWalletApp& app() const { return *m_app; }

private:
    void openApp();
    void closeApp();

    std::unique_ptr<TeskuWalletApp> m_app;
    std::unique_ptr<ScreenDriver> m_screens;
};

} // namespace tesku::testing
