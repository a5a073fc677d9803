/*
 * Works the collateral flow through the real QML screens of the running wallet, against the
 * devnode. Each test opens the overview from the miners hub, picks an action, types an amount in a
 * unit, and confirms through the PIN page. It then checks the result page and what the overview
 * shows on return. Some tests change the demo account through m_admin, or set m_beforeLook, so the
 * chain refuses or does not confirm the transaction.
 */
#include "chain_app_test.h"
#include "state/balance_notifier.h"
#include "state/collateral_notifier.h"

#include "example_genesis.h"
#include "qml_test_setup.h"
#include "ui/miners/collateral/collateral_controller.h"

#include <QTest>

#include <gtest/gtest.h>

namespace tesku::testing {
namespace {

using namespace devnode::test::genesis;

// The demo account's admin path on the devnode, used to overwrite its balance or collateral during
// a flow.
const std::string demoAccountPath = "/admin/accounts/" + demoAddress.toStdString();

/// The collateral screens in the running wallet, against the devnode, worked as a person would.
class CollateralScreensTest : public ChainAppTest {
protected:
    void SetUp() override
    {
        ChainAppTest::SetUp();
        startWithDemoWallet();
        settle();
    }

    /// Opens the overview from the host hub and waits for the figure it shows.
    void openOverview(const QString& expected) const
    {
        // Shows the hub by route, then clicks its entry, so the overview is reached the way a
        // person would reach it from there.
        app().router().show(QStringLiteral("/miners"));
        ASSERT_TRUE(screens().reaches(QStringLiteral("/miners")));
        screens().click(QStringLiteral("collateralEntry"));
        ASSERT_TRUE(screens().reaches(QStringLiteral("/miners/collateral")));
        // Waiting for this exact text keeps a test from going on while a loading placeholder or an
        // older figure is on show.
        ASSERT_TRUE(eventually([&] { return screens().text(QStringLiteral("collateralAmount")) == expected; }))
            << screens().text(QStringLiteral("collateralAmount")).toStdString();
    }

    /// From the overview: `button`, the amount typed in `unit`, Continue.
    void enterAmount(const char* button, const char* unit, const QString& amount) const
    {
        QQuickItem* action = screens().control(QString::fromLatin1(button));
        // The action may stay disabled until figures load, so the test waits for it to be enabled
        // before the click.
        ASSERT_TRUE(eventually([&] { return action->isEnabled(); }));
        screens().click(action);
        ASSERT_TRUE(eventually([&] { return screens().shows(QStringLiteral("amountField")); }));
        // Unit chips are named unitChip_ followed by the unit, for example unitChip_ntesku.
        screens().click(QStringLiteral("unitChip_") + QString::fromLatin1(unit));
        screens().typeInto(QStringLiteral("amountField"), amount);
        screens().click(QStringLiteral("continueButton"));
        // Reaching the confirmation shows that the amount passed the controller's checks.
        ASSERT_TRUE(screens().reaches(QStringLiteral("/miners/collateral/confirm")));
    }

    /// Confirms with the PIN and waits for the outcome.
    void confirmWithPin() const
    {
        screens().click(QStringLiteral("confirmCollateralButton"));
        // Typing the PIN alone moves on to the result page, with no submit click.
        ASSERT_TRUE(screens().reaches(QStringLiteral("/auth/pin-verify")));
        screens().typeInto(QStringLiteral("pinField"), pin);
        ASSERT_TRUE(screens().reaches(QStringLiteral("/miners/collateral/result")));
    }

    /// The unbonding cards on show, each as its amount and its completion line.
    [[nodiscard]] QStringList unbondingShown() const
    {
        QStringList entries;
        // Cards are searched on the top page only, so pages lower in the stack add nothing.
        for (QQuickItem* card : ScreenDriver::findItems(screens().topPage(), QStringLiteral("unbondingEntry"))) {
            entries.append(ScreenDriver::findItem(card, QStringLiteral("unbondingAmount"))->property("text").toString()
                + QStringLiteral(", ")
                + ScreenDriver::findItem(card, QStringLiteral("unbondingEpoch"))->property("text").toString());
        }
        return entries;
    }
};

TEST_F(CollateralScreensTest, ADepositPassesThePinCheckAndTheOverviewShowsItOnReturn)
{
    openOverview(QStringLiteral("1,000 TSK"));
    EXPECT_EQ(screens().text(QStringLiteral("unbondingHeading")), QStringLiteral("Unbonding"));
    EXPECT_FALSE(screens().shows(QStringLiteral("noCollateralText")));
    enterAmount("depositButton", "ntesku", QStringLiteral("1,234,567,891"));

    EXPECT_EQ(screens().text(QStringLiteral("action")), QStringLiteral("Deposit Collateral"));
    // 1,234,567,891 ntesku is 1.234567891 TSK at 10^9 per TSK. The confirmation shows all nine
    // decimals.
    EXPECT_EQ(screens().text(QStringLiteral("amount")), QStringLiteral("1.234567891 TSK")) << "exactly what is signed";
    EXPECT_EQ(screens().text(QStringLiteral("fee")), QStringLiteral("0 TSK"));
    confirmWithPin();

    EXPECT_EQ(screens().text(QStringLiteral("resultTitle")), QStringLiteral("Deposit Successful!"));
    // The hash is checked only by its length of 64 characters.
    EXPECT_EQ(screens().text(QStringLiteral("txHashText")).size(), 64);
    screens().click(QStringLiteral("txHash"));
    EXPECT_EQ(screens().text(QStringLiteral("snackbarText")), QStringLiteral("Hash copied"));
    EXPECT_FALSE(screens().shows(QStringLiteral("retryButton")));

    screens().click(QStringLiteral("doneButton"));
    ASSERT_TRUE(screens().reaches(QStringLiteral("/miners/collateral")));
    // 1,000 + 1.234567891 TSK shows as 1,001.23 on the overview, so the overview rounds to two
    // decimals.
    EXPECT_EQ(screens().text(QStringLiteral("collateralAmount")), QStringLiteral("1,001.23 TSK"))
        << "reloaded after the block, before the outcome";
}

TEST_F(CollateralScreensTest, AWithdrawalShowsItsUnbondingEntryWithItsCompletionEpoch)
{
    openOverview(QStringLiteral("1,000 TSK"));
    // The demo starts with one 50 TSK unbonding entry.
    ASSERT_EQ(unbondingShown(), QStringList({ "50 TSK, Completion epoch: 58" }));
    enterAmount("withdrawButton", "TSK", QStringLiteral("400"));
    EXPECT_EQ(screens().text(QStringLiteral("action")), QStringLiteral("Withdraw Collateral"));
    confirmWithPin();

    EXPECT_EQ(screens().text(QStringLiteral("resultTitle")), QStringLiteral("Withdrawal Successful!"));
    screens().click(QStringLiteral("doneButton"));
    ASSERT_TRUE(screens().reaches(QStringLiteral("/miners/collateral")));
    EXPECT_EQ(screens().text(QStringLiteral("collateralAmount")), QStringLiteral("600 TSK"));
    // The new 400 TSK entry is listed after the existing one, and 1,000 - 400 leaves 600 TSK.
    EXPECT_EQ(unbondingShown(), QStringList({ "50 TSK, Completion epoch: 58", "400 TSK, Completion epoch: 58" }));
}

TEST_F(CollateralScreensTest, ARefusedWithdrawalShowsTheNodesLogAndRetryKeepsTheAmount)
{
    openOverview(QStringLiteral("1,000 TSK"));
    // 900,000,000,000 ntesku is 900 TSK. Setting the collateral to 1000 base units makes the node
    // refuse it with insufficient collateral.
    enterAmount("withdrawButton", "ntesku", QStringLiteral("900,000,000,000"));
    // Most of the collateral leaves on the chain while the confirmation shows.
    ASSERT_EQ(m_admin.send("PUT", demoAccountPath, R"({"collateral":"1000"})").status, 200);
    m_admin.commitBlock();
    confirmWithPin();

    EXPECT_EQ(screens().text(QStringLiteral("resultTitle")), QStringLiteral("Withdrawal Failed"));
    EXPECT_TRUE(screens().text(QStringLiteral("resultError")).contains(QStringLiteral("insufficient collateral")))
        << screens().text(QStringLiteral("resultError")).toStdString();
    screens().click(QStringLiteral("retryButton"));
    ASSERT_TRUE(screens().reaches(QStringLiteral("/miners/collateral/withdraw")));
    // Retry returns to the withdraw page with the text and the unit as they were typed.
    EXPECT_EQ(screens().text(QStringLiteral("amountField")), QStringLiteral("900,000,000,000"));
    EXPECT_EQ(screens().text(QStringLiteral("amountUnitSuffix")), QStringLiteral("ntesku"));
}

TEST_F(CollateralScreensTest, ADepositTheBlockRefusesIsToldAsAFailureWithTheChainsLog)
{
    openOverview(QStringLiteral("1,000 TSK"));
    enterAmount("depositButton", "TSK", QStringLiteral("2"));
    // The funds leave the account between the broadcast and the block.
    m_beforeLook = [this] {
        ASSERT_EQ(m_admin.send("PUT", demoAccountPath, R"({"balance":"1"})").status, 200);
        m_admin.commitBlock();
    };
    confirmWithPin();

    EXPECT_EQ(screens().text(QStringLiteral("resultTitle")), QStringLiteral("Deposit Failed"));
    EXPECT_TRUE(screens().text(QStringLiteral("resultError")).contains(QStringLiteral("insufficient funds")))
        << screens().text(QStringLiteral("resultError")).toStdString();
    screens().click(QStringLiteral("doneButton"));
    ASSERT_TRUE(screens().reaches(QStringLiteral("/miners/collateral")));
    // The refused deposit leaves the overview at the original 1,000 TSK.
    EXPECT_EQ(screens().text(QStringLiteral("collateralAmount")), QStringLiteral("1,000 TSK"));
}

TEST_F(CollateralScreensTest, ADepositWithoutABlockInTimeIsNeitherSuccessNorFailure)
{
    openOverview(QStringLiteral("1,000 TSK"));
    enterAmount("depositButton", "TSK", QStringLiteral("3"));
    // With this hook empty, the expected outcome is the unconfirmed title, with a hash but no
    // retry.
    m_beforeLook = [] {};
    confirmWithPin();

    EXPECT_EQ(screens().text(QStringLiteral("resultTitle")), QStringLiteral("Submitted — not confirmed yet"));
    EXPECT_EQ(screens().text(QStringLiteral("txHashText")).size(), 64);
    EXPECT_FALSE(screens().shows(QStringLiteral("retryButton"))) << "a second deposit could move the funds twice";
}

TEST_F(CollateralScreensTest, AfterASwitchTheOverviewNeverShowsTheFirstWalletsFigure)
{
    openOverview(QStringLiteral("1,000 TSK"));
    app().router().go(QStringLiteral("/home"));
    ASSERT_TRUE(screens().reaches(QStringLiteral("/home")));
    // The new wallet's figures come late, so the shared state still holds the first one's.
    setFaults({ { "latency_ms", 1500 }, { "delay_matching", firstAccount.toStdString() } });
    importWallet(QStringLiteral("First"), firstAccountMnemonic);

    app().router().show(QStringLiteral("/miners/collateral"));
    ASSERT_TRUE(screens().reaches(QStringLiteral("/miners/collateral")));
    // topController returns the controller behind the top page, and nullptr if it has none.
    auto* overview = screens().topController<CollateralController>();
    ASSERT_NE(overview, nullptr);
    QStringList shown { overview->collateral() };
    // A local QObject as the connection's context drops the lambda when the test ends, before the
    // captured list and pointer go out of scope.
    const QObject watching;
    QObject::connect(
        overview, &CollateralController::changed, &watching, [&] { shown.append(overview->collateral()); });
    // Right after the switch the overview shows its loading item instead of a figure.
    EXPECT_TRUE(screens().shows(QStringLiteral("collateralLoading")));

    // The wait ends once the new wallet's zero collateral is known. The demo's 1,000 TSK must not
    // have been announced on the way.
    ASSERT_TRUE(eventually([&] { return screens().shows(QStringLiteral("noCollateralText")); }));
    EXPECT_FALSE(shown.contains(QStringLiteral("1,000 TSK"))) << shown.join(u',').toStdString();
    EXPECT_EQ(screens().text(QStringLiteral("collateralAmount")), QStringLiteral("0 TSK"));
}

} // namespace
} // namespace tesku::testing
