/*
 * Tests the miner operations on the DemoWalletTest fixture, whose m_demo wallet signs: collateral
 * loading, deposit and withdrawal, grant, unjail and the validator jailed flag. A collateral
 * operation reloads the account's figures only after the chain accepts it. An unconfirmed or
 * refused operation leaves the figures as they were. A reload failure is recorded beside the
 * result. Load answers for an account the state has moved away from are discarded. Signed
 * operations with an unknown wallet id fail before sending, and the jailed query separates an
 * absent validator from a failed request.
 */
#include "state/async_notifier.h"
#include "state/collateral_notifier.h"
#include "state/grant_notifier.h"
#include "state/tx_operation_notifier.h"
#include "state/validator_jailed_notifier.h"
#include "state_test.h"

namespace tesku::testing {
namespace {

using namespace devnode::test::genesis;

class MinerTest : public DemoWalletTest { };

TEST_F(MinerTest, CollateralLoadsAndReloadsOnlyAfterAnAcceptedOperation)
{
    CollateralNotifier& collateral = m_providers->collateral();
    // The node answers 404 for an account it does not know, which reads as zero collateral, no
    // unbonding and no error.
    runTask(collateral.load(unknownAccount));
    EXPECT_EQ(collateral.state().collateral(), 0) << "404 reads as nothing deposited";
    EXPECT_TRUE(collateral.state().unbonding().empty());
    EXPECT_FALSE(collateral.state().error());

    runTask(collateral.load(demoAddress));
    const Amount start = collateral.state().collateral();
    const QString id = m_demo->id();

    runTask(collateral.deposit({ .walletId = id, .address = demoAddress, .amountNtesku = QStringLiteral("1000") }));
    ASSERT_TRUE(collateral.state().lastTxResult());
    EXPECT_EQ(collateral.state().lastTxResult()->status, TxStatus::included);
    EXPECT_EQ(collateral.state().collateral(), start + 1000) << "the reload saw the deposit's block";
    EXPECT_FALSE(collateral.state().isLoading());

    // A deposit whose block does not come in time reloads nothing; its block then moves the
    // committed collateral on, so any later reload would show.
    m_beforeLook = [] {};
    runTask(collateral.deposit({ .walletId = id, .address = demoAddress, .amountNtesku = QStringLiteral("500") }));
    ASSERT_TRUE(collateral.state().lastTxResult());
    EXPECT_EQ(collateral.state().lastTxResult()->status, TxStatus::unknown);
    // The hook is restored before the manual commit, so later operations get their blocks. The
    // figures don't move, because nothing reloads them.
    m_beforeLook = [this] { m_admin.commitBlock(); };
    m_admin.commitBlock();
    EXPECT_EQ(collateral.state().collateral(), start + 1000);

    // With another transaction of the account waiting for its block, the node refuses the next.
    takeTheDemoSequenceElsewhere();
    runTask(collateral.withdraw({ .walletId = id, .address = demoAddress, .amountNtesku = QStringLiteral("100") }));
    ASSERT_TRUE(collateral.state().lastTxResult());
    EXPECT_EQ(collateral.state().lastTxResult()->status, TxStatus::failed);
    EXPECT_EQ(collateral.state().collateral(), start + 1000) << "a refused withdrawal reloads nothing";
    // A block refusal is reported in lastTxResult; error stays empty.
    EXPECT_FALSE(collateral.state().error()) << "a refusal is a result, not an error";

    // Commits the pending transaction so the next withdrawal is accepted. Then only the unbonding
    // query the reload uses is failed.
    m_admin.commitBlock();
    setFaults({ { "fail_matching", "collateral/unbonding" } });
    runTask(collateral.withdraw({ .walletId = id, .address = demoAddress, .amountNtesku = QStringLiteral("100") }));
    ASSERT_TRUE(collateral.state().lastTxResult());
    EXPECT_EQ(collateral.state().lastTxResult()->status, TxStatus::included);
    ASSERT_TRUE(collateral.state().error()) << "the reload's failure sits beside the result";
    // The reload's failure text is checked not to start with the "Exception" prefix.
    EXPECT_FALSE(collateral.state().error()->startsWith(QStringLiteral("Exception")))
        << "a transport failure keeps the HTTP client's text: " << collateral.state().error()->toStdString();
    EXPECT_EQ(collateral.state().collateral(), start + 1000) << "the previous values stay";
    EXPECT_FALSE(collateral.state().isLoading());
}

// Loading another account must clear the shown figures at once, and a late answer for the first
// account must not bring them back.
TEST_F(MinerTest, CollateralFiguresAreShownOnlyForTheAccountTheyBelongTo)
{
    CollateralNotifier& collateral = m_providers->collateral();
    runTask(collateral.deposit(
        { .walletId = m_demo->id(), .address = demoAddress, .amountNtesku = QStringLiteral("1000") }));
    ASSERT_EQ(collateral.state().address(), demoAddress);
    ASSERT_TRUE(collateral.state().hasFigures());
    ASSERT_GT(collateral.state().collateral(), 0);

    // The demo account answers late, after the state moved to another account whose load fails.
    setFaults({ { "latency_ms", 300 }, { "delay_matching", demoAddress.toStdString() },
        { "fail_matching", recipient.toStdString() } });
    // The demo load is slowed by 300 ms while the recipient's load fails. Starting both switches
    // the state to the recipient immediately.
    QCoro::Task<> late = collateral.load(demoAddress);
    QCoro::Task<> failing = collateral.load(recipient);
    EXPECT_EQ(collateral.state().address(), recipient);
    EXPECT_FALSE(collateral.state().hasFigures()) << "the first account's figures are gone while loading";
    EXPECT_EQ(collateral.state().collateral(), 0);
    EXPECT_TRUE(collateral.state().isLoading());

    // The failing load is awaited first, so the demo's slow answer arrives after the state has
    // settled on the recipient.
    runTask(std::move(failing));
    runTask(std::move(late));
    EXPECT_EQ(collateral.state().address(), recipient);
    EXPECT_FALSE(collateral.state().hasFigures()) << "nor do they come back with the late answer";
    EXPECT_EQ(collateral.state().collateral(), 0);
    EXPECT_TRUE(collateral.state().error());
    EXPECT_FALSE(collateral.state().isLoading());

    setFaults(nlohmann::json::object());
    // Without faults the same account loads normally and the error is cleared.
    runTask(collateral.load(recipient));
    EXPECT_TRUE(collateral.state().hasFigures());
    EXPECT_FALSE(collateral.state().error());
}

TEST_F(MinerTest, SignedOperationsWithoutAMnemonicFailBeforeAnythingIsSent)
{
    // A wallet id with no stored mnemonic; each operation must fail reading the keyring.
    const QString missing = QStringLiteral("1700000000000");
    const QString notFound = QStringLiteral("Exception: Mnemonic not found");
    const nlohmann::json before = account(demoAddress);

    runTask(
        m_providers->grant().grantPermissions({ .walletId = missing, .granter = demoAddress, .grantee = recipient }));
    EXPECT_EQ(m_providers->grant().state().error(), notFound);
    EXPECT_FALSE(m_providers->grant().state().lastTxResult());
    runTask(m_providers->collateral().deposit(
        { .walletId = missing, .address = demoAddress, .amountNtesku = QStringLiteral("1") }));
    EXPECT_EQ(m_providers->collateral().state().error(), notFound);
    runTask(m_providers->unjail().unjail(demoAddress, missing));
    EXPECT_EQ(m_providers->unjail().state().error(), notFound);
    // All three failed before sending, so the account's JSON is unchanged.
    EXPECT_EQ(account(demoAddress), before);
}

TEST_F(MinerTest, TheGrantBatchAndTheUnjailAreAccepted)
{
    GrantNotifier& grant = m_providers->grant();
    runTask(grant.grantPermissions({ .walletId = m_demo->id(), .granter = demoAddress, .grantee = recipient }));
    ASSERT_TRUE(grant.state().lastTxResult());
    EXPECT_EQ(grant.state().lastTxResult()->status, TxStatus::included)
        << grant.state().lastTxResult()->rawLog.toStdString();
    EXPECT_FALSE(grant.state().error());

    const auto jailed = m_providers->validatorJailed(demoAddress);
    runTask(jailed->refresh());
    // The demo account starts as a jailed validator in this genesis.
    EXPECT_EQ(jailed->state().value(), true);

    m_admin.commitBlock();
    UnjailNotifier& unjail = m_providers->unjail();
    runTask(unjail.unjail(demoAddress, m_demo->id()));
    ASSERT_TRUE(unjail.state().lastTxResult());
    EXPECT_EQ(unjail.state().lastTxResult()->status, TxStatus::included)
        << unjail.state().lastTxResult()->rawLog.toStdString();
    runTask(jailed->refresh());
    // The notifier refetches on refresh, so it now reads false.
    EXPECT_EQ(jailed->state().value(), false) << "asked afresh, not kept from before the unjail";
    unjail.clearResult();
    EXPECT_FALSE(unjail.state().lastTxResult());
}

// The unjail is accepted at broadcast and refused in its block with code 3 from the staking
// codespace. The sequence it used stays used, reading "1" afterwards.
TEST_F(MinerTest, AnUnjailOfAnAccountThatIsNoValidatorFailsInItsBlock)
{
    const WalletModel first = importWallet(QStringLiteral("First"), firstAccountMnemonic);
    UnjailNotifier& unjail = m_providers->unjail();
    runTask(unjail.unjail(firstAccount, first.id()));
    EXPECT_FALSE(unjail.state().error());
    ASSERT_TRUE(unjail.state().lastTxResult());
    const BroadcastResult& result = *unjail.state().lastTxResult();
    EXPECT_EQ(result.status, TxStatus::failed);
    EXPECT_EQ(result.code, 3);
    EXPECT_EQ(result.rawLog, QStringLiteral("failed to execute message; message index: 0: validator does not exist"));
    const nlohmann::json held = m_admin.get("/cosmos/tx/v1beta1/txs/" + result.txhash.toStdString()).json();
    EXPECT_EQ(held["tx_response"]["codespace"], "staking") << "accepted at broadcast, refused by the block";
    EXPECT_EQ(account(firstAccount)["account"]["sequence"], "1");
}

TEST_F(MinerTest, TheJailedFlagIsAbsentForAnUnknownValidator)
{
    // A validator the node doesn't know is data with no value; a malformed address is an error.
    const auto unknown = m_providers->validatorJailed(unknownAccount);
    runTask(unknown->refresh());
    ASSERT_TRUE(unknown->state().hasData()) << unknown->state().errorText().toStdString();
    EXPECT_FALSE(unknown->state().value());

    const auto malformed = m_providers->validatorJailed(QStringLiteral("not an address"));
    runTask(malformed->refresh());
    EXPECT_TRUE(malformed->state().hasError());
}

// A failed validators request becomes an error, not an absent validator, and the next refresh
// without faults asks the node again.
TEST_F(MinerTest, AFailedQuestionIsAnErrorAndTheNextRefreshAsksAgain)
{
    const auto jailed = m_providers->validatorJailed(demoAddress);
    setFaults({ { "fail_matching", "staking/v1beta1/validators" } });
    runTask(jailed->refresh());
    ASSERT_TRUE(jailed->state().hasError()) << "a 500 is no absent validator";

    setFaults(nlohmann::json::object());
    runTask(jailed->refresh());
    EXPECT_EQ(jailed->state().value(), true);
}

} // namespace
} // namespace tesku::testing
