/*
 * Tests TxTracker, which keeps a record of each broadcast transaction in the transaction record
 * repository. A transfer the node took but no block has included stays open across a restart, and
 * resumeTransactions follows it to its block, after which the record goes. A transfer the node
 * refused stays as a failed record, across restarts, until dismissed. A send whose record cannot
 * be written is never broadcast. sendOneTsk goes through the shared SendNotifier, and the last
 * test builds its own tracker and service over an in-memory store.
 */
#include "state/send_notifier.h"
#include "state/tx_tracker.h"
#include "state_test.h"

#include "in_memory_box_store.h"

#include <QSignalSpy>

namespace tesku::testing {
namespace {

using namespace devnode::test::genesis;

const QString oneTsk = QStringLiteral("1000000000");

class TxTrackerTest : public StateTest {
protected:
    // Runs the send to its end and returns the result the notifier publishes.
    SendResult sendOneTsk(const WalletModel& wallet)
    {
        runTask(m_providers->send().send(
            { .walletId = wallet.id(), .fromAddress = demoAddress, .toAddress = recipient, .amountNtesku = oneTsk }));
        return m_providers->send().value();
    }
};

TEST_F(TxTrackerTest, ATransferWithoutAVerdictIsFollowedAgainAfterARestart)
{
    connectToChain();
    const WalletModel demo = importWallet(QStringLiteral("Demo"), demoMnemonic);
    // The node takes the transfer, then the wallet stops before any block.
    m_beforeLook = [] {};
    const SendResult sent = sendOneTsk(demo);
    ASSERT_EQ(sent.status(), SendState::unconfirmed);
    const std::vector<TxRecord> open = m_providers->txTracker().recordsOf(demoAddress);
    ASSERT_EQ(open.size(), 1U);
    EXPECT_EQ(open[0].txhash, sent.txhash());
    EXPECT_EQ(open[0].status, TxStatus::unknown);
    EXPECT_EQ(open[0].kind, TxKind::send);
    EXPECT_EQ(open[0].counterparty, recipient);
    EXPECT_EQ(open[0].amountNtesku, oneTsk);

    // Blocks are committed again, so the resumed tracking finds the transfer.
    m_beforeLook = [this] { m_admin.commitBlock(); };
    restart();
    connectToChain();
    // Watched before resuming, so both moves are seen: the sender's first, then the recipient's.
    QSignalSpy moved(m_providers.get(), &Providers::accountMoved);
    m_providers->resumeTransactions();
    ASSERT_TRUE(waitUntil([&] { return m_providers->txTracker().recordsOf(demoAddress).empty(); }))
        << "included: the chain's history tells it now";
    ASSERT_EQ(moved.count(), 2);
    EXPECT_EQ(moved[0][0].toString(), demoAddress);
    EXPECT_EQ(moved[1][0].toString(), recipient);
}

TEST_F(TxTrackerTest, ARefusedTransferStaysUntilDismissed)
{
    connectToChain();
    const WalletModel demo = importWallet(QStringLiteral("Demo"), demoMnemonic);
    // The transfer from elsewhere holds the sequence this send will carry, so the node refuses it.
    takeTheDemoSequenceElsewhere();
    ASSERT_EQ(sendOneTsk(demo).status(), SendState::error);
    // The refusal's code and log from the node are kept on the record.
    const std::vector<TxRecord> refused = m_providers->txTracker().recordsOf(demoAddress);
    ASSERT_EQ(refused.size(), 1U);
    EXPECT_EQ(refused[0].status, TxStatus::failed);
    EXPECT_EQ(refused[0].code, 32);
    EXPECT_TRUE(refused[0].log.contains(QStringLiteral("account sequence mismatch"))) << refused[0].log.toStdString();

    restart();
    ASSERT_EQ(m_providers->txTracker().recordsOf(demoAddress).size(), 1U) << "kept across a restart";
    // Dismissing removes the record at once, and the restart below shows it also left the store.
    m_providers->txTracker().dismiss(refused[0].txhash);
    EXPECT_TRUE(m_providers->txTracker().recordsOf(demoAddress).empty());
    restart();
    EXPECT_TRUE(m_providers->txTracker().recordsOf(demoAddress).empty());
}

TEST_F(TxTrackerTest, NothingIsSentWhenItsRecordCannotBeKept)
{
    // An in-memory store that can be made to fail its writes.
    const auto boxes = std::make_shared<InMemoryBoxStore>();
    const auto records = std::make_shared<TxRecordRepository>(boxes);
    runTask(records->init());
    TxTracker tracker(records);
    NodeManager nodes(NodeManagerConfig { {}, 8000, {} });
    nodes.init({ NodeModel(nodeUrl(0), nodeUrl(0), /*proxyMode=*/false) });
    // Given the tracker, the service records the send before it broadcasts.
    BroadcastService service(nodes, BroadcastService::defaultSleep(), &tracker);
    // A snapshot of the account, compared after a block.
    const nlohmann::json before = account(demoAddress);

    boxes->setFailing(true);
    EXPECT_THROW(static_cast<void>(runTask(
                     service.send({ .fromAddress = demoAddress, .toAddress = recipient, .amountNtesku = oneTsk },
                         SecretString(demoMnemonic.toStdString())))),
        Error);
    // A block is committed so that any broadcast transfer would have changed the account.
    m_admin.commitBlock();
    EXPECT_EQ(account(demoAddress), before) << "never broadcast";
    EXPECT_TRUE(tracker.recordsOf(demoAddress).empty());
}

} // namespace
} // namespace tesku::testing
