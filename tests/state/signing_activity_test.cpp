/*
 * Tests SigningActivity, which marks a signer address busy while any of its signed operations
 * runs, through the Guard that begin() returns. In the tests shown, changed fires once when an
 * address turns busy and once when its last operation ends. The first two tests drive guards
 * directly, through a second begin, an early end, moves, and an activity destroyed before its
 * guards. The fixture test then runs each of the shared state's signed operations twice, once with
 * the demo wallet and once with a wallet id that has no mnemonic. It checks the signer is busy
 * from the start of each operation until its outcome, including each time the tracker looks for
 * the transaction's block. The last test shows the running operation, not its notifier, holds the
 * signing.
 */
#include "state/collateral_notifier.h"
#include "state/grant_notifier.h"
#include "state/send_notifier.h"
#include "state/signing_activity.h"
#include "state/tx_operation_notifier.h"
#include "state_test.h"

#include <QSignalSpy>

namespace tesku::testing {
namespace {

using namespace devnode::test::genesis;

// Two signer addresses that are only compared, never sent to the chain.
const QString firstSigner = QStringLiteral("tesku1first");
const QString secondSigner = QStringLiteral("tesku1second");

TEST(SigningActivity, AnAccountIsBusyUntilTheLastOfItsOperationsEnds)
{
    SigningActivity activity;
    QSignalSpy changed(&activity, &SigningActivity::changed);
    // Held in an optional so this first guard can end while the second runs.
    std::optional<SigningActivity::Guard> first(activity.begin(firstSigner));
    EXPECT_TRUE(activity.isSigning(firstSigner));
    EXPECT_FALSE(activity.isSigning(secondSigner));
    EXPECT_EQ(changed.count(), 1);
    {
        SigningActivity::Guard second = activity.begin(firstSigner);
        // A second begin for a signer who is already busy emits nothing.
        EXPECT_EQ(changed.count(), 1) << "already busy";
        first.reset();
        EXPECT_TRUE(activity.isSigning(firstSigner)) << "the second operation still runs";
        // The moved-from guard ends nothing; the operation ends only when moved is destroyed at
        // the end of this block.
        const SigningActivity::Guard moved = std::move(second);
        EXPECT_TRUE(activity.isSigning(firstSigner)) << "a move ends nothing";
        EXPECT_EQ(changed.count(), 1);
    }
    EXPECT_FALSE(activity.isSigning(firstSigner));
    // The second change, fired when the last of the signer's two operations has ended.
    EXPECT_EQ(changed.count(), 2);
}

TEST(SigningActivity, AGuardMovedOntoEndsItsOwnOperationAndOneOutlivingItsActivityEndsAsNothing)
{
    // Held by pointer so the activity can be destroyed while guards still hold operations.
    auto activity = std::make_unique<SigningActivity>();
    SigningActivity::Guard kept = activity->begin(firstSigner);
    SigningActivity::Guard replacing = activity->begin(secondSigner);
    // Assigning onto kept ends its firstSigner operation and takes over replacing's secondSigner
    // operation.
    kept = std::move(replacing);
    EXPECT_FALSE(activity->isSigning(firstSigner));
    EXPECT_TRUE(activity->isSigning(secondSigner));

    SigningActivity::Guard outliving = activity->begin(firstSigner);
    // From here kept and outliving both refer to an activity that no longer exists.
    activity.reset();
    // Both operations end after their activity went, one moved onto and one destroyed: under
    // the sanitizers any touch of the activity would show.
    kept = std::move(outliving);
}

/// One signed operation of the shared state, by the wallet of the id given; answers the
/// failure's text, or nothing when the chain answered.
struct SignedOperationCase {
    // Shown in the SCOPED_TRACE of each run.
    const char* name;
    // The address expected busy while the operation runs.
    QString signer;
    // Starts the operation on the given shared state and wallet, reduced to its error text.
    std::function<QCoro::Task<std::optional<QString>>(Providers&, QString walletId)> start;
};

// Reduces an operation's outcome to its error, so every case shares one return type.
QCoro::Task<std::optional<QString>> errorOfSigned(QCoro::Task<OperationOutcome> operation)
{
    const OperationOutcome outcome = co_await std::move(operation);
    co_return outcome.error;
}

// The send reports its error through a method, not a field, hence its own adapter.
QCoro::Task<std::optional<QString>> errorOfSend(QCoro::Task<SendResult> operation)
{
    const SendResult outcome = co_await std::move(operation);
    co_return outcome.error();
}

// Every case signs from demoAddress, so the recipient must stay free in each.
std::vector<SignedOperationCase> signedOperations()
{
    const QString amount = QStringLiteral("1000");
    return {
        { "send", demoAddress,
            [amount](Providers& shared, QString walletId) {
                return errorOfSend(shared.send().send({ .walletId = walletId,
                    .fromAddress = demoAddress,
                    .toAddress = recipient,
                    .amountNtesku = amount }));
            } },
        { "vote", demoAddress,
            [](Providers& shared, QString walletId) {
                return errorOfSigned(shared.vote().vote({ .walletId = walletId,
                    .voter = demoAddress,
                    .option = VoteOption::abstain,
                    .proposalId = votingProposal }));
            } },
        { "grant", demoAddress,
            [](Providers& shared, QString walletId) {
                return errorOfSigned(shared.grant().grantPermissions(
                    { .walletId = walletId, .granter = demoAddress, .grantee = recipient }));
            } },
        { "deposit", demoAddress,
            [amount](Providers& shared, QString walletId) {
                return errorOfSigned(shared.collateral().deposit(
                    { .walletId = walletId, .address = demoAddress, .amountNtesku = amount }));
            } },
        { "withdrawal", demoAddress,
            [amount](Providers& shared, QString walletId) {
                return errorOfSigned(shared.collateral().withdraw(
                    { .walletId = walletId, .address = demoAddress, .amountNtesku = amount }));
            } },
        { "unjail", demoAddress,
            [](Providers& shared, QString walletId) {
                // unjail takes the address and the wallet id as plain arguments rather than a
                // request struct.
                return errorOfSigned(shared.unjail().unjail(demoAddress, std::move(walletId)));
            } },
    };
}

// Connected to the devnode, with the demo wallet imported.
class SigningActivityTest : public DemoWalletTest { };

TEST_F(SigningActivityTest, TheSignerIsBusyFromTheStartOfEachSignedOperationUntilItsOutcome)
{
    SigningActivity& activity = m_providers->signingActivity();
    // Read at each change rather than after the start: a keyring that answers before the
    // caller looks may end a refused operation before its start returns.
    const SignedOperationCase* current = nullptr;
    // For each changed signal, in order: whether the current signer is busy and whether the
    // recipient is.
    std::vector<std::pair<bool, bool>> busyAtEachChange;
    // The connection's context, so the handler, which captures these locals, is disconnected when
    // the test's objects go.
    const QObject watching;
    // current is set before each run, so the handler always reads the operation in progress.
    QObject::connect(&activity, &SigningActivity::changed, &watching,
        [&] { busyAtEachChange.emplace_back(activity.isSigning(current->signer), activity.isSigning(recipient)); });
    // While a transaction waits for its block: its outcome is not known yet.
    std::vector<std::pair<bool, bool>> busyWhileFollowed;
    // Replaces the default look: it records who is busy while the transaction is unanswered, then
    // commits the block that the look finds.
    m_beforeLook = [&] {
        busyWhileFollowed.emplace_back(activity.isSigning(demoAddress), activity.isSigning(recipient));
        m_admin.commitBlock();
    };
    // No imported wallet has this id, so no mnemonic can be read for it.
    const QString missingWallet = QStringLiteral("1700000000000");
    for (const SignedOperationCase& operation : signedOperations()) {
        for (const QString& walletId : { m_demo->id(), missingWallet }) {
            const bool answered = walletId == m_demo->id();
            SCOPED_TRACE(std::string(operation.name) + (answered ? "" : " without a mnemonic"));
            busyWhileFollowed.clear();
            busyAtEachChange.clear();
            current = &operation;

            // Drives the operation's coroutine to its end.
            const std::optional<QString> error = runTask(operation.start(*m_providers, walletId));

            EXPECT_FALSE(activity.isSigning(operation.signer));
            // Exactly two changes in each run: busy at the start, free at the outcome, with the
            // recipient never busy.
            const std::vector<std::pair<bool, bool>> busyThenFree { { true, false }, { false, false } };
            EXPECT_EQ(busyAtEachChange, busyThenFree);
            if (answered) {
                EXPECT_FALSE(error) << error->toStdString();
                ASSERT_FALSE(busyWhileFollowed.empty()) << "the transaction was followed to its block";
                for (const auto& [signerBusy, otherBusy] : busyWhileFollowed) {
                    EXPECT_TRUE(signerBusy);
                    EXPECT_FALSE(otherBusy);
                }
            } else {
                ASSERT_TRUE(error);
                EXPECT_TRUE(error->contains(QStringLiteral("Mnemonic not found"))) << error->toStdString();
                // The failure comes before broadcast, so the tracker never looked for a block.
                EXPECT_TRUE(busyWhileFollowed.empty()) << "nothing was sent";
            }
        }
    }
}

TEST_F(SigningActivityTest, AnOperationWhoseNotifierWentStillEndsItsSigning)
{
    SigningActivity& activity = m_providers->signingActivity();
    // A notifier of the test's own, over the shared services and activity, so it can be destroyed
    // mid-operation.
    auto vote = std::make_unique<VoteNotifier>(m_providers->broadcastService(), m_providers->secureStorage(), activity);
    QCoro::Task<OperationOutcome> voting = vote->vote(
        { .walletId = m_demo->id(), .voter = demoAddress, .option = VoteOption::yes, .proposalId = votingProposal });
    // The signer is already busy when vote() returns, before the task is run.
    ASSERT_TRUE(activity.isSigning(demoAddress));
    vote.reset();
    EXPECT_TRUE(activity.isSigning(demoAddress)) << "the operation itself runs on";

    // Resuming the task runs the rest of the vote after its notifier is gone.
    const OperationOutcome outcome = runTask(std::move(voting));
    ASSERT_TRUE(outcome.result) << outcome.error.value_or(QString()).toStdString();
    EXPECT_EQ(outcome.result->status, TxStatus::included) << "told to its caller though nobody publishes it";
    EXPECT_FALSE(activity.isSigning(demoAddress));
}

} // namespace
} // namespace tesku::testing
