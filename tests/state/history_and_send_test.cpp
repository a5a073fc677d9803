/*
 * Tests sending tokens and reading transaction history against the devnode. freshHistory drops a
 * cached history, then waits for the refetch to finish. find and kinds search the items it
 * returns. The send tests run SendNotifier::send to the end, then check its status, txhash and
 * error text and the signals it emitted. They then look for the transaction in both histories. A
 * table of fates shapes each send's outcome through the m_beforeLook hook, faults, request limits
 * and a reset balance. The history tests cover the full demo history, a partly failed search and a
 * missing or stopped node.
 */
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
        // Invalidating first makes txHistory fetch afresh instead of returning the cached state.
        // waitUntil polls until loading ends, and complete means every search was answered.
        m_providers->invalidateTxHistory(address);
        TxHistoryNotifier& history = m_providers->txHistory(address);
        EXPECT_TRUE(waitUntil([&] { return !history.state().isLoading(); }));
        EXPECT_TRUE(history.state().value().complete);
        return history.state().value().items;
    }

    static std::optional<TxHistoryItem> find(const std::vector<TxHistoryItem>& history, const QString& txhash)
    {
        const auto found = std::find_if(
            history.begin(), history.end(), [&](const TxHistoryItem& item) { return item.txhash() == txhash; });
        // Returns a copy of the first item with that hash, or nullopt when none matches.
        return found == history.end() ? std::nullopt : std::optional(*found);
    }

    static std::set<TxType> kinds(const std::vector<TxHistoryItem>& history)
    {
        // A set, so each kind counts once whatever the order or number of items.
        std::set<TxType> kinds;
        for (const TxHistoryItem& item : history) {
            kinds.insert(item.type());
        }
        return kinds;
    }
};

TEST_F(HistoryAndSendTest, AnIncludedSendShowsInBothHistoriesAndMovesBothAccounts)
{
    connectToChain();
    const WalletModel demo = importWallet(QStringLiteral("Demo"), demoMnemonic);
    SendNotifier& send = m_providers->send();
    // Counts every phase the send publishes; three are expected: signing, broadcasting and
    // success.
    QSignalSpy phases(&send, &SendNotifier::valueChanged);
    // The providers announce each moved account: the sender first, then the recipient.
    QSignalSpy moved(m_providers.get(), &Providers::accountMoved);

    // Records the buffers released while it lives. The phrase read from the keyring must be
    // exactly one buffer, of the phrase's size plus one, and every buffer must be wiped.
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
    ASSERT_EQ(moved.count(), 2);
    EXPECT_EQ(moved[0][0].toString(), demoAddress);
    EXPECT_EQ(moved[1][0].toString(), recipient);

    const std::optional<TxHistoryItem> sent = find(freshHistory(demoAddress), txhash);
    ASSERT_TRUE(sent) << "success means in a block";
    EXPECT_EQ(sent->type(), TxType::send);
    // The history amount is the same 1,000,000,000 given as amountNtesku.
    EXPECT_EQ(sent->amount(), Amount(1'000'000'000));
    const std::optional<TxHistoryItem> received = find(freshHistory(recipient), txhash);
    ASSERT_TRUE(received);
    EXPECT_EQ(received->type(), TxType::receive);

    // The outcome stays in the shared notifier after the task has ended.
    EXPECT_EQ(m_providers->send().value().txhash(), txhash) << "the outcome stays for the next watcher";
}

TEST_F(HistoryAndSendTest, TheOutcomeIsWhatTheChainDecided)
{
    connectToChain();
    const WalletModel demo = importWallet(QStringLiteral("Demo"), demoMnemonic);
    const std::string demoAccount = "/admin/accounts/" + demoAddress.toStdString();
    // Each fate arranges the chain, then sends the same amount. It expects a status, a fragment of
    // the error text and a txhash only when the status is not error.
    struct Fate {
        const char* name;
        std::function<void()> arrange;
        SendState outcome;
        // A part of the chain's log that the outcome carries; empty for none.
        QString log;
    };
    const std::vector<Fate> fates = {
        { "included", [] {}, SendState::success, {} },
        { "refused at broadcast", [this] { takeTheDemoSequenceElsewhere(); }, SendState::error,
            QStringLiteral("account sequence mismatch") },
        { "failed in its block",
            [&] {
                // The funds leave the account between the broadcast and the block.
                m_beforeLook = [&] {
                    // The balance becomes 1 and a block is committed before the client looks for
                    // the transaction, so the block refuses it for lack of funds.
                    ASSERT_EQ(m_admin.send("PUT", demoAccount, R"({"balance":"1"})").status, 200);
                    m_admin.commitBlock();
                };
            },
            SendState::error, QStringLiteral("insufficient funds") },
        { "answered after the client stopped waiting",
            [this] {
                // Shortened request limits, then a restart and reconnect so they take effect.
                // Broadcasts are then delayed by 1500 ms, past what the client waits, yet the
                // chain includes the send and the outcome is success.
                const RequestLimits impatient { std::chrono::seconds(1), std::chrono::milliseconds(700),
                    std::chrono::seconds(2), 8 * 1024 * 1024 };
                m_requestLimits = { impatient, impatient };
                restart();
                connectToChain();
                setFaults({ { "latency_ms", 1500 }, { "delay_matching", "POST /cosmos/tx" } });
            },
            SendState::success, {} },
        { "no block in time", [this] { m_beforeLook = [] {}; }, SendState::unconfirmed, {} },
    };
    for (const Fate& fate : fates) {
        SCOPED_TRACE(fate.name);
        fate.arrange();
        SendNotifier& send = m_providers->send();
        runTask(send.send({ .walletId = demo.id(),
            .fromAddress = demoAddress,
            .toAddress = recipient,
            .amountNtesku = QStringLiteral("1000000000") }));
        EXPECT_EQ(send.value().status(), fate.outcome) << send.value().error().value_or(QString()).toStdString();
        EXPECT_TRUE(send.value().error().value_or(QString()).contains(fate.log))
            << send.value().error().value_or(QString()).toStdString();
        // A failure in the block ends as error too, so it also carries no txhash.
        EXPECT_EQ(send.value().txhash().has_value(), fate.outcome != SendState::error);

        // Restores the state for the next fate: the hook commits a block again, faults are
        // cleared, and the demo balance is reset and committed.
        m_beforeLook = [this] { m_admin.commitBlock(); };
        setFaults(nlohmann::json::object());
        ASSERT_EQ(m_admin.send("PUT", demoAccount, R"({"balance":"2500000000000"})").status, 200);
        m_admin.commitBlock();
    }
}

TEST_F(HistoryAndSendTest, FailedSendsKeepTheirTexts)
{
    const WalletModel demo = importWallet(QStringLiteral("Demo"), demoMnemonic);
    SendNotifier& send = m_providers->send();
    const QString oneTsk = QStringLiteral("1000000000");

    runTask(send.send(
        { .walletId = demo.id(), .fromAddress = demoAddress, .toAddress = recipient, .amountNtesku = oneTsk }));
    // With no node connected, the send fails with this exact text.
    EXPECT_EQ(send.value().error(), QStringLiteral("Exception: No active node"));

    connectToChain();
    const nlohmann::json before = account(demoAddress);
    runTask(send.send({ .walletId = QStringLiteral("1700000000000"),
        .fromAddress = demoAddress,
        .toAddress = recipient,
        .amountNtesku = oneTsk }));
    EXPECT_EQ(send.value().status(), SendState::error);
    // The send notifier reports a missing mnemonic without the "Exception: " prefix the vote
    // notifier adds.
    EXPECT_EQ(send.value().error(), QStringLiteral("Mnemonic not found"));
    EXPECT_EQ(account(demoAddress), before) << "nothing was sent";
}

TEST_F(HistoryAndSendTest, TheDemoHistoryHoldsEveryKindAndAFailingSearchDropsOnlyItsOwn)
{
    connectToChain();
    // A copy, so it stays intact when the same history is refreshed below.
    const std::vector<TxHistoryItem> full = freshHistory(demoAddress);
    const std::set<TxType> all = kinds(full);
    for (TxType kind : { TxType::send, TxType::receive, TxType::vote, TxType::unjail, TxType::grantPermissions,
             TxType::collateralDeposit, TxType::collateralWithdraw, TxType::vestingReward }) {
        EXPECT_TRUE(all.contains(kind)) << txTypeName(kind).toStdString();
    }
    // Items are ordered by block height, highest first.
    EXPECT_TRUE(std::is_sorted(full.begin(), full.end(),
        [](const TxHistoryItem& left, const TxHistoryItem& right) { return left.height() > right.height(); }));

    // Fails only the searches whose request mentions MsgVote, while the other searches still
    // answer.
    setFaults({ { "fail_matching", "MsgVote" } });
    TxHistoryNotifier& history = m_providers->txHistory(demoAddress);
    runTask(history.refresh());
    ASSERT_TRUE(history.state().hasData()) << "what the other searches found is shown";
    EXPECT_FALSE(history.state().value().complete) << "but not as the whole history";
    const std::vector<TxHistoryItem>& withoutVotes = history.state().value().items;
    EXPECT_FALSE(kinds(withoutVotes).contains(TxType::vote));
    const auto votes = std::count_if(
        full.begin(), full.end(), [](const TxHistoryItem& item) { return item.type() == TxType::vote; });
    // Nothing but the votes is missing: the partial items plus the vote count equal the full
    // history.
    EXPECT_EQ(withoutVotes.size() + static_cast<std::size_t>(votes), full.size());
}

TEST_F(HistoryAndSendTest, WithoutANodeTheHistoryIsEmpty)
{
    // Without a node, the history is data from the start and needs no wait.
    TxHistoryNotifier& history = m_providers->txHistory(demoAddress);
    ASSERT_TRUE(history.state().hasData());
    EXPECT_TRUE(history.state().value().items.empty());
}

TEST_F(HistoryAndSendTest, AStoppedNodeFailsTheHistoryInsteadOfEmptyingIt)
{
    QString stoppedUrl;
    {
        // The node is started and destroyed inside this scope, leaving a URL where nothing
        // listens.
        const devnode::test::RunningNode stopped;
        stoppedUrl = QStringLiteral("http://%1:%2").arg(QString::fromStdString(stopped.host())).arg(stopped.port());
    }
    m_providers->nodeManager().init({ NodeModel(stoppedUrl, stoppedUrl, /*proxyMode=*/false) });

    TxHistoryNotifier& history = m_providers->txHistory(demoAddress);
    // Unlike having no node at all, an unreachable node is asked and the history ends in error,
    // not empty data.
    ASSERT_TRUE(waitUntil([&] { return !history.state().isLoading(); }));
    ASSERT_TRUE(history.state().hasError()) << "no search was answered";
    EXPECT_EQ(history.state().errorText(),
        "The node could not be reached. Check your connection, or choose another node in Settings.")
        << "what failed and what to do, not the HTTP client's words";
}

} // namespace
} // namespace tesku::testing
