/*
 * Exercises the balance state against a running devnode. BalanceNotifier follows the active
 * wallet, refreshes on a timer and is replaced when the active wallet changes. A
 * WalletBalanceNotifier card belongs to one address and fetches once until it is invalidated.
 * Tests change balances with setBalance and inject node faults with setFaults, then wait for fresh
 * data, an error that keeps the last read with its time, or an error with nothing read. The
 * fixture pins the clock and shortens the refresh interval so that both can be checked within one
 * wait.
 */
#include "chain/balance_repository.h"
#include "state/async_notifier.h"
#include "state/balance_notifier.h"
#include "state/wallet_balance_notifier.h"
#include "state/wallets_notifier.h"
#include "state_test.h"

#include <QPointer>
#include <QSignalSpy>

namespace tesku::testing {
namespace {

using namespace devnode::test::genesis;

class BalanceTest : public StateTest {
protected:
    void SetUp() override
    {
        StateTest::SetUp();
        // A 50 ms interval lets the timer test see a change quickly. A clock that always returns
        // readAt makes every lastRead's time exact.
        ProvidersConfig quick = config();
        quick.balanceRefreshInterval = std::chrono::milliseconds(50);
        quick.clock = [] { return readAt; };
        // The changed config takes effect only through a new Providers, so it is built before
        // connectToChain.
        m_providers = std::make_unique<Providers>(std::move(quick));
        connectToChain();
    }

    void TearDown() override
    {
        // The repository must outlive the fetches it serves: stop the timer, let the last end.
        m_providers->balance().dispose();
        // An ASSERT here returns from TearDown early, which skips StateTest::TearDown when a fetch
        // never ends.
        ASSERT_TRUE(waitUntil([&] { return m_providers->balanceRepository().fetchesInFlight() == 0; }));
        StateTest::TearDown();
    }

    void setBalance(const QString& address, const std::string& balance) const
    {
        const nlohmann::json change { { "balance", balance } };
        // An ASSERT inside this helper returns only from the helper, so the calling test carries
        // on after a failed change.
        ASSERT_EQ(m_admin.send("PUT", "/admin/accounts/" + address.toStdString(), change.dump()).status, 200);
    }

    [[nodiscard]] static bool shows(const AsyncValue<BalanceModel>& state, const Amount& spendable)
    {
        // Requires data with an equal spendable amount; vesting and the other parts are not
        // compared.
        return state.hasData() && state.value().spendable() == spendable;
    }

    /// A failure that keeps `spendable`, read at the clock's time, to show as not current.
    [[nodiscard]] static bool showsAsNotCurrent(const AsyncValue<BalanceModel>& state, const Amount& spendable)
    {
        return state.hasError() && state.lastRead() && state.lastRead()->value.spendable() == spendable
            && state.lastRead()->readAt == readAt;
    }

    /// The time every balance is read at.
    static inline const QDateTime readAt { QDate(2025, 3, 1), QTime(14, 2) };
};

TEST_F(BalanceTest, TheActiveBalanceRefreshesOnItsTimerAndMovesWithTheActiveWallet)
{
    // The only wallet is the active one, so the active balance follows demoAddress.
    const WalletModel demo = importWallet(QStringLiteral("Demo"), demoMnemonic);
    BalanceNotifier& balance = m_providers->balance();
    EXPECT_EQ(balance.address(), demoAddress);
    ASSERT_TRUE(waitUntil([&] { return balance.state().hasData(); }));
    EXPECT_EQ(balance.state().value().vesting(), Amount("150000000000"));

    setBalance(demoAddress, "7000000000000");
    EXPECT_TRUE(waitUntil([&] { return shows(balance.state(), Amount("7000000000000")); }))
        << "the timer fetches the new balance";

    // Counts replacements of the active notifier; each change of the active wallet must emit once.
    QSignalSpy replaced(m_providers.get(), &Providers::balanceChanged);
    // QPointer becomes null when the notifier is deleted, which shows the old one is destroyed and
    // not merely left idle.
    const QPointer<BalanceNotifier> old(&balance);
    const WalletModel first = importWallet(QStringLiteral("First"), firstAccountMnemonic);
    EXPECT_EQ(replaced.count(), 1);
    EXPECT_TRUE(old.isNull()) << "the old notifier and its timer are gone";
    BalanceNotifier& current = m_providers->balance();
    EXPECT_EQ(current.address(), firstAccount);
    EXPECT_TRUE(current.isRefreshTimerActive());
    EXPECT_TRUE(waitUntil([&] { return shows(current.state(), Amount("5000000000")); }));

    // Switching back to an existing wallet replaces the notifier again without any import.
    m_providers->wallets().setActive(demo.id());
    EXPECT_EQ(replaced.count(), 2);
    EXPECT_EQ(m_providers->balance().address(), demoAddress);
}

TEST_F(BalanceTest, WithoutAWalletTheBalanceStaysLoadingAndIdle)
{
    BalanceNotifier& balance = m_providers->balance();
    // With no active wallet there is no address and no running timer, and the state stays loading.
    EXPECT_FALSE(balance.address());
    EXPECT_FALSE(balance.isRefreshTimerActive());
    EXPECT_TRUE(balance.state().isLoading());
}

TEST_F(BalanceTest, AWalletCardFetchesOnceUntilInvalidatedAndShowsItsLastReadOnFailure)
{
    WalletBalanceNotifier& card = m_providers->walletBalance(recipient);
    ASSERT_TRUE(waitUntil([&] { return card.state().hasData(); }));
    const Amount before = card.state().value().spendable();
    EXPECT_GT(before, 0);

    setBalance(recipient, "42");
    // Asking again returns the same object, so a balance changed on the node stays unseen until
    // invalidation.
    EXPECT_EQ(&m_providers->walletBalance(recipient), &card) << "kept until invalidated";
    const QPointer<AsyncNotifierBase> old(&card);
    // Invalidation deletes the card, and the next walletBalance call makes a new one that fetches
    // again.
    m_providers->invalidateWalletBalance(recipient);
    EXPECT_TRUE(old.isNull());
    WalletBalanceNotifier& fresh = m_providers->walletBalance(recipient);
    EXPECT_TRUE(waitUntil([&] { return shows(fresh.state(), Amount(42)); }));

    // A failure rate of 1.0 makes every node request fail.
    setFaults({ { "failure_rate", 1.0 } });
    m_providers->invalidateWalletBalance(recipient);
    WalletBalanceNotifier& failing = m_providers->walletBalance(recipient);
    ASSERT_TRUE(waitUntil([&] { return !failing.state().isLoading(); }));
    EXPECT_TRUE(showsAsNotCurrent(failing.state(), Amount(42))) << "the last read, not zero, and not as current";
    EXPECT_EQ(m_providers->nodeManager().errorCount(), 0) << "cards report nothing to failover";

    // firstAccount has no card yet, so its first read happens under the faults.
    WalletBalanceNotifier& neverRead = m_providers->walletBalance(firstAccount);
    ASSERT_TRUE(waitUntil([&] { return !neverRead.state().isLoading(); }));
    EXPECT_TRUE(neverRead.state().hasError());
    EXPECT_FALSE(neverRead.state().lastRead()) << "nothing read: nothing to show, least of all a zero";
}

TEST_F(BalanceTest, ACardFollowsItsBalanceFetchedElsewhereAndKeepsItWhenARefreshFails)
{
    WalletBalanceNotifier& card = m_providers->walletBalance(recipient);
    ASSERT_TRUE(waitUntil([&] { return card.state().hasData(); }));

    setBalance(recipient, "42");
    // A fetch made straight through the repository updates the card as well.
    runTask(m_providers->balanceRepository().getBalance(recipient));
    EXPECT_TRUE(shows(card.state(), Amount(42))) << "fetched for another screen, shown on the card too";

    setBalance(recipient, "43");
    runTask(card.refresh());
    EXPECT_TRUE(shows(card.state(), Amount(43)));
    setFaults({ { "failure_rate", 1.0 } });
    runTask(card.refresh());
    EXPECT_TRUE(showsAsNotCurrent(card.state(), Amount(43))) << "a failed refresh is no empty wallet";
    // Clearing the faults lets later requests and the teardown run against a working node.
    setFaults(nlohmann::json::object());
}

TEST_F(BalanceTest, AFailedReadShowsTheLastOneAsOfItsTimeAndARecoveryTheFreshOne)
{
    // The second row fails only the vesting request, so an error still results even though the
    // spendable read succeeded.
    const struct {
        const char* fault;
        nlohmann::json faults;
        QString address;
        Amount spendable;
    } cases[] = {
        { "every request fails", { { "failure_rate", 1.0 } }, demoAddress, Amount("2500000000000") },
        { "the vesting amount fails after the spendable one came", { { "fail_matching", "total_vesting" } },
            firstAccount, Amount("5000000000") },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.fault);
        setFaults(row.faults);
        // Refreshed only when the test asks: every failure counted is one the test caused.
        BalanceNotifier balance(m_providers->balanceRepository(), row.address, std::chrono::hours(1));
        ASSERT_TRUE(waitUntil([&] { return !balance.state().isLoading(); }));
        EXPECT_TRUE(balance.state().hasError()) << "a first read that failed is no zero";
        EXPECT_FALSE(balance.state().lastRead());
        EXPECT_EQ(balance.state().errorText(),
            "The node answered with an error. Try again, or choose another node in Settings.");
        // Unlike a card's failure, this one counts once toward failover.
        EXPECT_EQ(m_providers->nodeManager().errorCount(), 1) << "the failure counts towards failover";

        setFaults(nlohmann::json::object());
        runTask(balance.refresh());
        ASSERT_TRUE(shows(balance.state(), row.spendable));
        // A successful read resets the count to zero.
        EXPECT_EQ(m_providers->nodeManager().errorCount(), 0);

        setFaults(row.faults);
        runTask(balance.refresh());
        EXPECT_TRUE(showsAsNotCurrent(balance.state(), row.spendable));
        // The text shown to the user names no node URL.
        EXPECT_FALSE(balance.state().errorText().contains(QStringLiteral("http")))
            << balance.state().errorText().toStdString();

        setFaults(nlohmann::json::object());
        runTask(balance.refresh());
        EXPECT_TRUE(shows(balance.state(), row.spendable));
        // A fresh read drops the lastRead marking.
        EXPECT_FALSE(balance.state().lastRead()) << "current again: no longer marked";
    }
}

} // namespace
} // namespace tesku::testing
