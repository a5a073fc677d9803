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
        ProvidersConfig quick = config();
        quick.balanceRefreshInterval = std::chrono::milliseconds(50);
        m_providers = std::make_unique<Providers>(std::move(quick));
        connectToChain();
    }

    void TearDown() override
    {
        // The repository must outlive the fetches it serves: stop the timer, let the last end.
        m_providers->balance().dispose();
        ASSERT_TRUE(waitUntil([&] { return m_providers->balanceRepository().fetchesInFlight() == 0; }));
        StateTest::TearDown();
    }

    void setBalance(const QString& address, const std::string& balance) const
    {
        const nlohmann::json change { { "balance", balance } };
        ASSERT_EQ(m_admin.send("PUT", "/admin/accounts/" + address.toStdString(), change.dump()).status, 200);
    }

    [[nodiscard]] static bool shows(const AsyncValue<BalanceModel>& state, const Amount& spendable)
    {
        return state.hasData() && state.value().spendable() == spendable;
    }
};

TEST_F(BalanceTest, TheActiveBalanceRefreshesOnItsTimerAndMovesWithTheActiveWallet)
{
    const WalletModel demo = importWallet(QStringLiteral("Demo"), demoMnemonic);
    BalanceNotifier& balance = m_providers->balance();
    EXPECT_EQ(balance.address(), demoAddress);
    ASSERT_TRUE(waitUntil([&] { return balance.state().hasData(); }));
    EXPECT_EQ(balance.state().value().vesting(), Amount("150000000000"));

    setBalance(demoAddress, "7000000000000");
    EXPECT_TRUE(waitUntil([&] { return shows(balance.state(), Amount("7000000000000")); }))
        << "the timer fetches the new balance";

    QSignalSpy replaced(m_providers.get(), &Providers::balanceChanged);
    const QPointer<BalanceNotifier> old(&balance);
    const WalletModel first = importWallet(QStringLiteral("First"), firstAccountMnemonic);
    EXPECT_EQ(replaced.count(), 1);
    EXPECT_TRUE(old.isNull()) << "the old notifier and its timer are gone";
    BalanceNotifier& current = m_providers->balance();
    EXPECT_EQ(current.address(), firstAccount);
    EXPECT_TRUE(current.isRefreshTimerActive());
    EXPECT_TRUE(waitUntil([&] { return shows(current.state(), Amount("5000000000")); }));

    m_providers->wallets().setActive(demo.id());
    EXPECT_EQ(replaced.count(), 2);
    EXPECT_EQ(m_providers->balance().address(), demoAddress);
}

TEST_F(BalanceTest, WithoutAWalletTheBalanceStaysLoadingAndIdle)
{
    BalanceNotifier& balance = m_providers->balance();
    EXPECT_FALSE(balance.address());
    EXPECT_FALSE(balance.isRefreshTimerActive());
    EXPECT_TRUE(balance.state().isLoading());
}

TEST_F(BalanceTest, AWalletCardFetchesOnceUntilInvalidatedAndShowsZeroOnFailure)
{
    WalletBalanceNotifier& card = m_providers->walletBalance(recipient);
    ASSERT_TRUE(waitUntil([&] { return card.state().hasData(); }));
    const Amount before = card.state().value().spendable();
    EXPECT_GT(before, 0);

    setBalance(recipient, "42");
    EXPECT_EQ(&m_providers->walletBalance(recipient), &card) << "kept until invalidated";
    const QPointer<AsyncNotifierBase> old(&card);
    m_providers->invalidateWalletBalance(recipient);
    EXPECT_TRUE(old.isNull());
    WalletBalanceNotifier& fresh = m_providers->walletBalance(recipient);
    EXPECT_TRUE(waitUntil([&] { return shows(fresh.state(), Amount(42)); }));

    setFaults({ { "failure_rate", 1.0 } });
    m_providers->invalidateWalletBalance(recipient);
    WalletBalanceNotifier& failing = m_providers->walletBalance(recipient);
    ASSERT_TRUE(waitUntil([&] { return failing.state().hasData(); }));
    EXPECT_EQ(failing.state().value(), BalanceModel::zero()) << "a card shows zero, not the last value";
    EXPECT_EQ(m_providers->nodeManager().errorCount(), 0) << "cards report nothing to failover";
}

TEST_F(BalanceTest, ACardFollowsItsBalanceFetchedElsewhereAndKeepsItWhenARefreshFails)
{
    WalletBalanceNotifier& card = m_providers->walletBalance(recipient);
    ASSERT_TRUE(waitUntil([&] { return card.state().hasData(); }));

    setBalance(recipient, "42");
    runTask(m_providers->balanceRepository().getBalance(recipient));
    EXPECT_TRUE(shows(card.state(), Amount(42))) << "fetched for another screen, shown on the card too";

    setBalance(recipient, "43");
    runTask(card.refresh());
    EXPECT_TRUE(shows(card.state(), Amount(43)));
    setFaults({ { "failure_rate", 1.0 } });
    runTask(card.refresh());
    EXPECT_TRUE(shows(card.state(), Amount(43))) << "a failed refresh is no empty wallet";
    setFaults(nlohmann::json::object());
}

} // namespace
} // namespace tesku::testing
