#include "state/send_notifier.h"
#include "state/tx_history_notifier.h"
#include "state_test.h"
#include "wipe_recorder.h"

#include <QSignalSpy>

#include <algorithm>
#include <set>

namespace tesku::testing {
namespace {

using namespace devnode::test::genesis;

class HistoryAndSendTest : public StateTest {
protected:
    /// The history of `address` fetched afresh, once it has arrived.
    const std::vector<TxHistoryItem>& freshHistory(const QString& address)
    {
        m_providers->invalidateTxHistory(address);
        TxHistoryNotifier& history = m_providers->txHistory(address);
        EXPECT_TRUE(waitUntil([&] { return !history.state().isLoading(); }));
        return history.state().value();
    }

    static std::optional<TxHistoryItem> find(const std::vector<TxHistoryItem>& history, const QString& txhash)
    {
        const auto found = std::find_if(
            history.begin(), history.end(), [&](const TxHistoryItem& item) { return item.txhash() == txhash; });
        return found == history.end() ? std::nullopt : std::optional(*found);
    }

    static std::set<TxType> kinds(const std::vector<TxHistoryItem>& history)
    {
        std::set<TxType> kinds;
        for (const TxHistoryItem& item : history) {
            kinds.insert(item.type());
        }
        return kinds;
    }
};

TEST_F(HistoryAndSendTest, ASendSucceedsAndShowsInBothHistoriesAfterTheNextBlock)
{
    connectToChain();
    const WalletModel demo = importWallet(QStringLiteral("Demo"), demoMnemonic);
    SendNotifier& send = m_providers->send();
    QSignalSpy phases(&send, &SendNotifier::valueChanged);

    const WipeRecorder wipes;
    runTask(send.send({ .walletId = demo.id(),
        .fromAddress = demoAddress,
        .toAddress = recipient,
        .amountNtesku = QStringLiteral("1000000000") }));
    ASSERT_EQ(send.value().status(), SendState::success) << send.value().error().value_or(QString()).toStdString();
    EXPECT_EQ(wipes.releasedOfSize(demoMnemonic.toStdString().size() + 1), 1U) << "the phrase read from the keyring";
    EXPECT_TRUE(wipes.allWiped());
    const QString txhash = send.value().txhash().value();
    EXPECT_EQ(phases.count(), 3) << "signing, broadcasting, success";
    EXPECT_FALSE(find(freshHistory(demoAddress), txhash)) << "not in a block yet";

    m_admin.commitBlock();
    const std::optional<TxHistoryItem> sent = find(freshHistory(demoAddress), txhash);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->type(), TxType::send);
    EXPECT_EQ(sent->amount(), Amount(1'000'000'000));
    const std::optional<TxHistoryItem> received = find(freshHistory(recipient), txhash);
    ASSERT_TRUE(received);
    EXPECT_EQ(received->type(), TxType::receive);

    EXPECT_EQ(m_providers->send().value().txhash(), txhash) << "the outcome stays for the next watcher";
}

TEST_F(HistoryAndSendTest, FailedSendsKeepTheirTexts)
{
    const WalletModel demo = importWallet(QStringLiteral("Demo"), demoMnemonic);
    SendNotifier& send = m_providers->send();
    const QString oneTsk = QStringLiteral("1000000000");

    runTask(send.send(
        { .walletId = demo.id(), .fromAddress = demoAddress, .toAddress = recipient, .amountNtesku = oneTsk }));
    EXPECT_EQ(send.value().error(), QStringLiteral("Exception: No active node"));

    connectToChain();
    const nlohmann::json before = account(demoAddress);
    runTask(send.send({ .walletId = QStringLiteral("1700000000000"),
        .fromAddress = demoAddress,
        .toAddress = recipient,
        .amountNtesku = oneTsk }));
    EXPECT_EQ(send.value().status(), SendState::error);
    EXPECT_EQ(send.value().error(), QStringLiteral("Mnemonic not found"));
    EXPECT_EQ(account(demoAddress), before) << "nothing was sent";

    // A second transfer before the next block signs with the committed sequence, which the
    // node refuses: its log is the error, not a failure text.
    runTask(send.send(
        { .walletId = demo.id(), .fromAddress = demoAddress, .toAddress = recipient, .amountNtesku = oneTsk }));
    ASSERT_EQ(send.value().status(), SendState::success);
    runTask(send.send({ .walletId = demo.id(),
        .fromAddress = demoAddress,
        .toAddress = recipient,
        .amountNtesku = QStringLiteral("2000000000") }));
    EXPECT_EQ(send.value().status(), SendState::error);
    EXPECT_TRUE(send.value().error().value_or(QString()).contains(QStringLiteral("account sequence mismatch")))
        << send.value().error().value_or(QString()).toStdString();
    EXPECT_FALSE(send.value().txhash());
}

TEST_F(HistoryAndSendTest, TheDemoHistoryHoldsEveryKindAndAFailingSearchDropsOnlyItsOwn)
{
    connectToChain();
    const std::vector<TxHistoryItem> full = freshHistory(demoAddress);
    const std::set<TxType> all = kinds(full);
    for (TxType kind : { TxType::send, TxType::receive, TxType::vote, TxType::unjail, TxType::grantPermissions,
             TxType::collateralDeposit, TxType::collateralWithdraw, TxType::vestingReward }) {
        EXPECT_TRUE(all.contains(kind)) << txTypeName(kind).toStdString();
    }
    EXPECT_TRUE(std::is_sorted(full.begin(), full.end(),
        [](const TxHistoryItem& left, const TxHistoryItem& right) { return left.height() > right.height(); }));

    setFaults({ { "fail_matching", "MsgVote" } });
    TxHistoryNotifier& history = m_providers->txHistory(demoAddress);
    runTask(history.refresh());
    ASSERT_TRUE(history.state().hasData()) << "a failed search is no error";
    const std::vector<TxHistoryItem>& withoutVotes = history.state().value();
    EXPECT_FALSE(kinds(withoutVotes).contains(TxType::vote));
    const auto votes = std::count_if(
        full.begin(), full.end(), [](const TxHistoryItem& item) { return item.type() == TxType::vote; });
    EXPECT_EQ(withoutVotes.size() + static_cast<std::size_t>(votes), full.size());
}

TEST_F(HistoryAndSendTest, WithoutANodeTheHistoryIsEmpty)
{
    TxHistoryNotifier& history = m_providers->txHistory(demoAddress);
    ASSERT_TRUE(history.state().hasData());
    EXPECT_TRUE(history.state().value().empty());
}

} // namespace
} // namespace tesku::testing
