/*
 * Tests the collateral controllers without QML, against the devnode. A table test pins down the
 * spendable-balance limit and the MAX helpers. A fixture over DemoWalletTest builds
 * CollateralAmountController and CollateralController with a Router from the app's route table.
 * Each amount case shows the deposit or withdraw page, types into the AmountInput and submits,
 * then reads back either the input's error or the arguments the confirm page was opened with.
 * setFaults delays or fails chosen requests to exercise wallet switches and failed loads.
 */
#include "state/balance_notifier.h"
#include "state/collateral_notifier.h"
#include "ui/app/app_routes.h"
#include "ui/miners/collateral/collateral_amount_controller.h"
#include "ui/miners/collateral/collateral_controller.h"
#include "ui/nav/router.h"
#include "ui/widgets/spendable_balance.h"

#include "example_genesis.h"
#include "state_test.h"

#include <gtest/gtest.h>

namespace tesku::testing {
namespace {

using namespace devnode::test::genesis;

// These are the demo account's collateral in base units. A 1000 TSK withdrawal sends
// 1000000000000, which means one TSK is 10^9 base units.
const Amount demoCollateral("1000000000000");

// Only a data state limits the amount. Loading, an error, and an error that keeps an earlier read
// give no check and no maximum. A loaded balance whose maximum is 2000 rejects 2001 and fills
// 2000.
TEST(SpendableLimit, OnlyACurrentBalanceLimitsTheAmountAndFillsMax)
{
    const struct {
        const char* name;
        AsyncValue<BalanceModel> balance;
        QString problemOneUnitPast;
        std::optional<Amount> maximum;
    } cases[] = {
        { "loading", AsyncValue<BalanceModel>::loading(), "", std::nullopt },
        { "failed", AsyncValue<BalanceModel>::error("Exception: down"), "", std::nullopt },
        { "failed after an earlier read",
            AsyncValue<BalanceModel>::error("Exception: down",
                LastRead<BalanceModel> { BalanceModel(Amount(2000), Amount(1000)), QDateTime::currentDateTime() }),
            "", std::nullopt },
        { "loaded", AsyncValue<BalanceModel>::data(BalanceModel(Amount(2000), Amount(1000))), "Insufficient balance",
            Amount(2000) },
    };
    for (const auto& row : cases) {
        // The lookup returns a reference into the row, so it is valid only during this iteration.
        const BalanceLookup lookup = [&row]() -> const AsyncValue<BalanceModel>& { return row.balance; };
        EXPECT_EQ(withinSpendable(lookup)(Amount(2001)), row.problemOneUnitPast) << row.name;
        // One unit passes in every state, so a balance that is not yet known never blocks entry
        // here.
        EXPECT_EQ(withinSpendable(lookup)(Amount(1)), QString()) << row.name;
        EXPECT_EQ(spendableMaximum(lookup)(), row.maximum) << row.name;
    }
}

/// The collateral screens' logic for the demo wallet, against the devnode.
class CollateralControllersTest : public DemoWalletTest {
protected:
    void SetUp() override
    {
        DemoWalletTest::SetUp();
        // Every amount page in these tests is shown over this overview route.
        m_router.go(QStringLiteral("/miners/collateral"));
    }

    [[nodiscard]] std::unique_ptr<CollateralAmountController> amountEntry(bool isDeposit)
    {
        // Callers pop this page after each case so that pages do not pile up on the router.
        m_router.show(
            isDeposit ? QStringLiteral("/miners/collateral/deposit") : QStringLiteral("/miners/collateral/withdraw"));
        return std::make_unique<CollateralAmountController>(isDeposit, *m_providers, m_router);
    }

    /// Continues with `text` typed in `unit`: the message shown, or the base units the
    /// confirmation was opened with.
    [[nodiscard]] QString submit(CollateralAmountController& entry, const char* unit, const QString& text)
    {
        // The path is saved so that a submit which stays on the page can be told apart from one
        // that moved to the confirmation.
        const QString from = m_router.currentPath();
        entry.amount()->switchUnit(QString::fromLatin1(unit));
        entry.amount()->edit(text);
        entry.submit();
        if (m_router.currentPath() == from) {
            return entry.amount()->error();
        }
        EXPECT_EQ(m_router.currentPath(), QStringLiteral("/miners/collateral/confirm"));
        // The confirm page is the top of the stack, at depth - 1. Its arguments carry the
        // direction and the amount in base units as text.
        const QVariantMap extra = m_router.page(m_router.depth() - 1).arguments;
        EXPECT_EQ(extra.value(QStringLiteral("isDeposit")), QVariant(entry.isDeposit()));
        const QString sent = extra.value(QStringLiteral("amountNtesku")).toString();
        // This pops only the confirmation and leaves the amount page for the caller to pop.
        m_router.pop();
        return QStringLiteral("sent ") + sent;
    }

    Router m_router { appRouteTable() };
};

// Text is read in the chosen unit, and digit grouping is accepted: "1,000" ntesku sends 1000. The
// exact spendable amount passes while one unit more is refused, and a withdrawal one unit over the
// collateral is refused.
TEST_F(CollateralControllersTest, TheAmountIsCheckedRuleByRuleAgainstWhatTheWalletHolds)
{
    runTask(m_providers->collateral().load(demoAddress));
    // The deposit limit needs balance data, so the test waits for it before reading spendable.
    ASSERT_TRUE(waitUntil([&] { return m_providers->balance().state().hasData(); }));
    const Amount spendable = m_providers->balance().state().value().spendable();
    // This is one base unit past the collateral, as text for the ntesku field.
    const QString oneMoreCollateral = QString::fromStdString(Amount(demoCollateral + 1).str());

    const struct {
        bool isDeposit;
        const char* unit;
        QString text;
        QString outcome;
    } cases[] = {
        { true, "TSK", "", "Enter amount" },
        { true, "TSK", "abc", "Invalid amount" },
        { true, "TSK", "0", "Amount must be positive" },
        { true, "ntesku", "1,000", "sent 1000" },
        { true, "ntesku", QString::fromStdString(spendable.str()), "sent " + QString::fromStdString(spendable.str()) },
        { true, "ntesku", QString::fromStdString(Amount(spendable + 1).str()), "Insufficient balance" },
        { false, "TSK", "1000", "sent 1000000000000" },
        { false, "ntesku", oneMoreCollateral, "Exceeds current collateral" },
        { false, "TSK", "-1", "Amount must be positive" },
    };
    for (const auto& row : cases) {
        auto entry = amountEntry(row.isDeposit);
        EXPECT_EQ(submit(*entry, row.unit, row.text), row.outcome) << row.text.toStdString();
        // Pops the page that amountEntry showed, so the next row starts again from the overview.
        m_router.pop();
    }
}

// MAX fills in the unit on show: the spendable balance for a deposit, and the 1000 TSK collateral
// for a withdrawal, grouped as "1,000" or "1,000,000,000,000".
TEST_F(CollateralControllersTest, MaxFillsTheBalanceOrTheCollateralInTheUnitShown)
{
    runTask(m_providers->collateral().load(demoAddress));
    ASSERT_TRUE(waitUntil([&] { return m_providers->balance().state().hasData(); }));
    const Amount spendable = m_providers->balance().state().value().spendable();

    const struct {
        bool isDeposit;
        const char* unit;
        QString filled;
    } cases[] = {
        { true, "TSK", QString::fromStdString(formatTsk(spendable)) },
        { true, "ntesku", QString::fromStdString(formatNtesku(spendable)) },
        { false, "TSK", "1,000" },
        { false, "ntesku", "1,000,000,000,000" },
    };
    for (const auto& [isDeposit, unit, filled] : cases) {
        auto entry = amountEntry(isDeposit);
        entry->amount()->switchUnit(QString::fromLatin1(unit));
        entry->amount()->setMax();
        EXPECT_EQ(entry->amount()->text(), filled) << unit;
        m_router.pop();
    }
}

TEST_F(CollateralControllersTest, TheUnitChipsConvertBackAndForthWithoutDrift)
{
    auto entry = amountEntry(true);
    AmountInput& amount = *entry->amount();
    amount.switchUnit(QStringLiteral("ntesku"));
    amount.edit(QStringLiteral("2,500"));
    // Each pass flips the unit: 2,500 ntesku reads 0.0000025 TSK (2500 / 10^9), then 2,500 again.
    // This shows that a round trip keeps the exact value.
    for (const char* expected : { "0.0000025", "2,500", "0.0000025" }) {
        amount.switchUnit(amount.unit() == QStringLiteral("TSK") ? QStringLiteral("ntesku") : QStringLiteral("TSK"));
        EXPECT_EQ(amount.text(), QString::fromLatin1(expected));
    }
}

TEST_F(CollateralControllersTest, AnotherWalletsFiguresAreNeverShownOrUsed)
{
    CollateralController overview(*m_providers, m_router);
    // Waits for the demo's figures, 1,000 TSK with one unbonding entry that completes at epoch 58.
    ASSERT_TRUE(waitUntil([&] { return !overview.collateral().isEmpty() && !overview.loading(); }));
    EXPECT_EQ(overview.collateral(), QStringLiteral("1,000 TSK"));
    ASSERT_EQ(overview.unbonding().size(), 1);
    EXPECT_EQ(overview.unbonding().front().toMap().value(QStringLiteral("completionEpoch")), QStringLiteral("58"));

    QStringList shown;
    // Records every collateral text the overview announces, so the end can check that the demo's
    // figure never came back after the switch.
    QObject::connect(&overview, &CollateralController::changed, [&] { shown.append(overview.collateral()); });
    // The new wallet's figures come late: until then the state may still hold the demo's.
    setFaults({ { "latency_ms", 2000 }, { "delay_matching", firstAccount.toStdString() } });
    // Importing switches the wallet. The delayed answer for firstAccount leaves a window in which
    // only the demo's figures are loaded.
    importWallet(QStringLiteral("First"), firstAccountMnemonic);
    auto withdrawal = amountEntry(false);
    EXPECT_TRUE(overview.collateral().isEmpty());
    EXPECT_TRUE(overview.unbonding().isEmpty());
    // Figures that are not yet known do not count as empty; empty is expected only once a zero has
    // loaded.
    EXPECT_FALSE(overview.empty()) << "nothing is known of this wallet yet";
    EXPECT_TRUE(withdrawal->currentCollateral().isEmpty());
    withdrawal->amount()->setMax();
    EXPECT_TRUE(withdrawal->amount()->text().isEmpty()) << "MAX waits for this wallet's figure";
    // With no known collateral there is no local limit, so 5 TSK goes through as 5000000000 base
    // units.
    EXPECT_EQ(submit(*withdrawal, "TSK", QStringLiteral("5")), QStringLiteral("sent 5000000000"))
        << "the node has the last word until the figure is known";

    ASSERT_TRUE(waitUntil([&] { return m_providers->collateral().state().hasFiguresOf(firstAccount); }));
    EXPECT_EQ(overview.collateral(), QStringLiteral("0 TSK"));
    EXPECT_TRUE(overview.empty());
    EXPECT_EQ(withdrawal->currentCollateral(), QStringLiteral("0 TSK"));
    // Among the texts the overview announced, the demo's figure must never appear.
    EXPECT_FALSE(shown.contains(QStringLiteral("1,000 TSK"))) << shown.join(u',').toStdString();
}

// The load error shows only while nothing has loaded. After one success, a second failure keeps
// the old figures and an empty loadError, even though the state still holds the error.
TEST_F(CollateralControllersTest, AFailedLoadIsShownOnlyWhileThereAreNoFiguresToShow)
{
    setFaults({ { "fail_matching", "collateral" } });
    CollateralController overview(*m_providers, m_router);
    ASSERT_TRUE(waitUntil([&] { return !overview.loadError().isEmpty(); }));
    EXPECT_TRUE(overview.collateral().isEmpty());
    EXPECT_FALSE(overview.empty());

    // An empty fault object clears the injected failure before the refresh.
    setFaults(nlohmann::json::object());
    overview.refresh();
    ASSERT_TRUE(waitUntil([&] { return !overview.collateral().isEmpty(); }));
    EXPECT_TRUE(overview.loadError().isEmpty());

    setFaults({ { "fail_matching", "collateral" } });
    overview.refresh();
    ASSERT_TRUE(waitUntil([&] { return !overview.loading(); }));
    EXPECT_TRUE(m_providers->collateral().state().error());
    EXPECT_EQ(overview.collateral(), QStringLiteral("1,000 TSK")) << "the last known figures stay";
    EXPECT_TRUE(overview.loadError().isEmpty());
}

} // namespace
} // namespace tesku::testing
