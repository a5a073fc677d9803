/*
 * Runs the send flow in the real QML window against a devnode. ScreenDriver clicks and types by
 * objectName, and the tests check what the screens show and what the chain records. Each test
 * starts on the chain, then either fills the form or pushes /send/confirm directly, and confirms
 * by PIN or fingerprint. m_beforeLook holds admin calls on the node that the fixture runs during
 * the send. Tests use it to drain the account and commit a block, or set it empty, which leaves
 * the transfer unconfirmed.
 */
#include "chain_app_test.h"
#include "state/balance_notifier.h"
#include "state/send_notifier.h"
#include "state/tx_history_notifier.h"
#include "state/wallet_balance_notifier.h"
#include "state/wallets_notifier.h"

#include "core/amount.h"
#include "example_genesis.h"
#include "qml_test_setup.h"
#include "ui/widgets/display_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace tesku::testing {
namespace {

using namespace devnode::test::genesis;

/// The send screens in the running wallet, against the devnode, worked as a person would.
class SendScreensTest : public ChainAppTest {
protected:
    /// The demo wallet open with the node found, its balance fetched from it.
    void startOnTheChain()
    {
        startWithDemoWallet();
        settle();
        // The balance is refreshed explicitly, so Max and the form's balance check have data from
        // the node.
        runTask(app().providers().balance().refresh());
    }

    /// The confirmation of `amountNtesku` to the usual recipient, as the form opens it.
    void openConfirmation(const char* amountNtesku) const
    {
        // This push skips the form and puts the extra together as the form would; its result task
        // is discarded.
        static_cast<void>(app().router().push(QStringLiteral("/send/confirm"),
            QVariantMap { { QStringLiteral("toAddress"), recipient },
                { QStringLiteral("amountNtesku"), QString::fromLatin1(amountNtesku) } }));
        ASSERT_TRUE(screens().reaches(QStringLiteral("/send/confirm")));
    }

    /// Confirms with the PIN and waits for the outcome.
    void confirmWithPin() const
    {
        screens().click(QStringLiteral("confirmSendButton"));
        ASSERT_TRUE(screens().reaches(QStringLiteral("/auth/pin-verify")));
        // typeInto clicks the PIN field and types the PIN. No submit follows: entering the PIN
        // alone is expected to lead on to /send/result.
        screens().typeInto(QStringLiteral("pinField"), pin);
        ASSERT_TRUE(screens().reaches(QStringLiteral("/send/result")));
    }

    /// The address as the display shows it; "(cut)" when it ends in "…" for want of room.
    [[nodiscard]] QString addressShownIn(const char* display) const
    {
        // control() waits for the display to show; findItem then searches only that display's
        // visual subtree.
        QQuickItem* text = ScreenDriver::findItem(
            screens().control(QString::fromLatin1(display)), QStringLiteral("addressDisplayText"));
        if (text == nullptr) {
            return {};
        }
        // A truncated text stands in as "(cut)", so tests can tell a full address from one elided
        // for want of room.
        return text->property("truncated").toBool() ? QStringLiteral("(cut)") : text->property("text").toString();
    }

    /// The record of `txhash` in the history of `address`, fetched afresh.
    std::optional<TxHistoryItem> historyRecord(const QString& address, const QString& txhash)
    {
        // Invalidating first makes the notifier fetched next start a fresh load, which then
        // includes blocks committed since.
        app().providers().invalidateTxHistory(address);
        TxHistoryNotifier& history = app().providers().txHistory(address);
        // EXPECT rather than ASSERT, because this helper returns a value.
        EXPECT_TRUE(waitUntil([&] { return !history.state().isLoading(); }));
        const std::vector<TxHistoryItem>& items = history.state().value().items;
        const auto found = std::find_if(
            items.begin(), items.end(), [&](const TxHistoryItem& item) { return item.txhash() == txhash; });
        return found == items.end() ? std::nullopt : std::optional(*found);
    }
};

TEST_F(SendScreensTest, ATransferPassesThePinCheckAndReachesTheRecipientAfterTheNextBlock)
{
    startOnTheChain();
    WalletBalanceNotifier& card = app().providers().walletBalance(demoAddress);
    ASSERT_TRUE(eventually([&] { return card.state().hasData(); }));
    const Amount totalBefore = card.state().value().total();
    static_cast<void>(app().router().push(QStringLiteral("/send")));
    ASSERT_TRUE(screens().reaches(QStringLiteral("/send")));

    QGuiApplication::clipboard()->setText(QStringLiteral(" ") + recipient + QStringLiteral("\n"));
    screens().click(QStringLiteral("pasteButton"));
    EXPECT_EQ(screens().text(QStringLiteral("recipientField")), recipient);
    screens().click(QStringLiteral("maxButton"));
    // Spendable must exceed 2 TSK so the 1.5 TSK typed below passes the balance check.
    const Amount spendable = app().providers().balance().state().value().spendable();
    ASSERT_GT(spendable, Amount(2'000'000'000));
    // Max fills in the spendable balance formatted as TSK text.
    EXPECT_EQ(screens().text(QStringLiteral("amountField")), QString::fromStdString(formatTsk(spendable)));
    screens().retype(QStringLiteral("amountField"), QStringLiteral("1.5"));
    screens().click(QStringLiteral("continueButton"));

    ASSERT_TRUE(screens().reaches(QStringLiteral("/send/confirm")));
    // The sender is expected in its shortened display form, while the recipient shows whole.
    EXPECT_EQ(addressShownIn("fromAddress"), QStringLiteral("tesku13dzj0w...cf3vhp"));
    EXPECT_EQ(addressShownIn("toAddress"), recipient);
    EXPECT_EQ(screens().text(QStringLiteral("amount")), QStringLiteral("1.50 TSK"));
    EXPECT_EQ(screens().text(QStringLiteral("fee")), QStringLiteral("0 TSK"));
    confirmWithPin();

    EXPECT_EQ(screens().text(QStringLiteral("resultTitle")), QStringLiteral("Transaction Sent!"));
    EXPECT_FALSE(screens().shows(QStringLiteral("retryButton")));
    const QString txhash = screens().text(QStringLiteral("txHashText"));
    EXPECT_EQ(txhash, app().providers().send().value().txhash().value_or(QString()));
    // The hash shown is the send state's hash, expected as 64 characters.
    ASSERT_EQ(txhash.size(), 64);
    screens().click(QStringLiteral("txHash"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), txhash);
    EXPECT_EQ(screens().text(QStringLiteral("snackbarText")), QStringLiteral("Hash copied"));
    // The copy note stays up for 4000 ms.
    EXPECT_EQ(screens().window()->findChild<QObject*>(QStringLiteral("snackbar"))->property("durationMs"), 4000);

    const std::optional<TxHistoryItem> received = historyRecord(recipient, txhash);
    // The recipient's history, fetched afresh, shows the transfer as received, of exactly 1.5 TSK.
    ASSERT_TRUE(received) << "told as sent only once in a block";
    EXPECT_EQ(received->type(), TxType::receive);
    EXPECT_EQ(received->amount(), Amount(1'500'000'000));

    screens().click(QStringLiteral("doneButton"));
    EXPECT_TRUE(screens().reaches(QStringLiteral("/home")));
    // The card's total is expected to drop by exactly the 1.5 TSK sent, as the confirmation showed
    // a 0 TSK fee.
    const QString moved = tskText(totalBefore - Amount(1'500'000'000));
    EXPECT_TRUE(eventually([&] { return screens().text(QStringLiteral("walletCardBalance")) == moved; }))
        << "the card follows the block without a refresh: "
        << screens().text(QStringLiteral("walletCardBalance")).toStdString();
}

TEST_F(SendScreensTest, TheConfirmationShowsTheAmountToTheLastBaseUnit)
{
    startOnTheChain();
    openConfirmation("1234567891");
    // The confirmation shows every base unit, 1234567891 ntesku as 1.234567891 TSK, where the
    // form's display rounds.
    EXPECT_EQ(screens().text(QStringLiteral("amount")), QStringLiteral("1.234567891 TSK")) << "never the rounded 1.23";
}

TEST_F(SendScreensTest, ConfirmAndSendShowsTheFingerprintWaitUntilAFingerComes)
{
    startOnTheChain();
    runTask(app().providers().secureStorage()->setBiometricEnabled(true));
    // While waitsForFinger is set, the fingerprint check stays pending and its wait screen shows.
    // Clearing the flag lets the send complete.
    m_biometrics->waitsForFinger = true;
    openConfirmation("1000000000");
    screens().click(QStringLiteral("confirmSendButton"));
    ASSERT_TRUE(eventually([&] { return screens().shows(QStringLiteral("fingerprintWait")); }));
    EXPECT_EQ(screens().text(QStringLiteral("fingerprintWaitText")), QStringLiteral("Touch the fingerprint reader"));
    EXPECT_TRUE(screens().shows(QStringLiteral("usePinButton")));

    m_biometrics->waitsForFinger = false;
    ASSERT_TRUE(screens().reaches(QStringLiteral("/send/result")));
    EXPECT_FALSE(screens().shows(QStringLiteral("fingerprintWait")));
    EXPECT_EQ(screens().text(QStringLiteral("resultTitle")), QStringLiteral("Transaction Sent!"));
}

TEST_F(SendScreensTest, ACancelledPinCheckLeavesConfirmAndSendEnabled)
{
    startOnTheChain();
    openConfirmation("1000000000");
    screens().click(QStringLiteral("confirmSendButton"));
    ASSERT_TRUE(screens().reaches(QStringLiteral("/auth/pin-verify")));
    // The PIN screen's back button cancels the check. The confirm button must become enabled again
    // with its usual text, and the send state stays idle.
    screens().click(QStringLiteral("backButton"));

    ASSERT_TRUE(screens().reaches(QStringLiteral("/send/confirm")));
    QQuickItem* button = screens().control(QStringLiteral("confirmSendButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return button->isEnabled(); }, uiPatienceMs));
    EXPECT_EQ(button->property("text").toString(), QStringLiteral("Confirm & Send"));
    EXPECT_EQ(app().providers().send().value().status(), SendState::idle) << "nothing was sent";
}

TEST_F(SendScreensTest, ANodeRefusalShowsItsLogAndRetryOpensAnEmptyForm)
{
    startOnTheChain();
    // The node then refuses the transfer for an account sequence mismatch. The outcome shows the
    // chain's log, no hash, and a retry button.
    takeTheDemoSequenceElsewhere();
    openConfirmation("2000000000");
    confirmWithPin();
    EXPECT_EQ(screens().text(QStringLiteral("resultTitle")), QStringLiteral("Transaction Failed"));
    EXPECT_TRUE(screens().text(QStringLiteral("resultError")).contains(QStringLiteral("account sequence mismatch")))
        << screens().text(QStringLiteral("resultError")).toStdString();
    EXPECT_FALSE(screens().shows(QStringLiteral("txHash")));
    EXPECT_TRUE(screens().shows(QStringLiteral("doneButton")));

    screens().click(QStringLiteral("retryButton"));
    ASSERT_TRUE(screens().reaches(QStringLiteral("/send")));
    // Retry resets the stack to a single empty form, with the unit back on TSK.
    EXPECT_EQ(app().router().depth(), 1);
    EXPECT_TRUE(screens().text(QStringLiteral("recipientField")).isEmpty());
    EXPECT_TRUE(screens().text(QStringLiteral("amountField")).isEmpty());
    EXPECT_EQ(screens().text(QStringLiteral("amountUnitSuffix")), QStringLiteral("TSK"));
}

TEST_F(SendScreensTest, AFailureInTheBlockIsToldWithTheChainsLog)
{
    startOnTheChain();
    openConfirmation("2000000000");
    // The funds leave the account between the broadcast and the block.
    m_beforeLook = [this] {
        // The account balance is set to "1" and a block is committed, so the transfer fails inside
        // its block with insufficient funds.
        ASSERT_EQ(
            m_admin.send("PUT", "/admin/accounts/" + demoAddress.toStdString(), R"({"balance":"1"})").status, 200);
        m_admin.commitBlock();
    };
    confirmWithPin();
    EXPECT_EQ(screens().text(QStringLiteral("resultTitle")), QStringLiteral("Transaction Failed"));
    EXPECT_TRUE(screens().text(QStringLiteral("resultError")).contains(QStringLiteral("insufficient funds")))
        << screens().text(QStringLiteral("resultError")).toStdString();
    EXPECT_TRUE(screens().shows(QStringLiteral("retryButton")));
}

TEST_F(SendScreensTest, AnUnconfirmedTransferOffersNoRetryAndIsLookedUpAgain)
{
    startOnTheChain();
    openConfirmation("2000000000");
    // No block is committed, so the transfer stays unconfirmed. No retry is offered, and the hash
    // is shown for a later look.
    m_beforeLook = [] {};
    confirmWithPin();
    EXPECT_EQ(screens().text(QStringLiteral("resultTitle")), QStringLiteral("Submitted — not confirmed yet"));
    const QString txhash = screens().text(QStringLiteral("txHashText"));
    EXPECT_EQ(txhash.size(), 64);
    EXPECT_TRUE(screens().shows(QStringLiteral("unconfirmedNote")));
    EXPECT_FALSE(screens().shows(QStringLiteral("retryButton"))) << "a second send could move the funds twice";
    EXPECT_FALSE(screens().shows(QStringLiteral("resultError")));

    screens().click(QStringLiteral("checkAgainButton"));
    // Checking again before any block only shows a note, and the title does not change.
    EXPECT_TRUE(eventually([&] { return screens().text(QStringLiteral("snackbarText")) == "Not confirmed yet"; }));
    EXPECT_EQ(screens().text(QStringLiteral("resultTitle")), QStringLiteral("Submitted — not confirmed yet"));

    // After a block, checking again turns the title to sent and hides the check button, with the
    // hash unchanged.
    m_admin.commitBlock();
    screens().click(QStringLiteral("checkAgainButton"));
    EXPECT_TRUE(eventually([&] {
        return screens().text(QStringLiteral("resultTitle")) == QStringLiteral("Transaction Sent!");
    })) << screens().text(QStringLiteral("resultTitle")).toStdString();
    EXPECT_FALSE(screens().shows(QStringLiteral("checkAgainButton")));
    EXPECT_EQ(screens().text(QStringLiteral("txHashText")), txhash);
}

TEST_F(SendScreensTest, AnUnconfirmedTransferShowsAboveTheHistoryUntilTheChainsRowReplacesIt)
{
    startOnTheChain();
    openConfirmation("3000000000");
    m_beforeLook = [] {};
    confirmWithPin();
    const QString txhash = screens().text(QStringLiteral("txHashText"));
    ASSERT_EQ(txhash.size(), 64);
    screens().click(QStringLiteral("doneButton"));
    ASSERT_TRUE(screens().reaches(QStringLiteral("/home")));
    screens().click(QStringLiteral("walletCard"));
    ASSERT_TRUE(eventually([&] { return app().router().currentPath().startsWith(QStringLiteral("/wallet/")); }));
    ASSERT_TRUE(eventually([&] { return screens().shows(QStringLiteral("pendingTxTile")); }));
    EXPECT_EQ(screens().text(QStringLiteral("pendingTxStatus")), QStringLiteral("Not confirmed yet"));
    // Until the block arrives, the pending transfer shows above the history as a tile with its
    // amount.
    EXPECT_EQ(screens().text(QStringLiteral("pendingTxTitle")), QStringLiteral("Send  3 TSK"));

    // The block comes; the wallet follows its open transactions again, as at its next start.
    m_beforeLook = [this] { m_admin.commitBlock(); };
    // Resuming makes the wallet look up its open transactions again. With a block now committed,
    // the tile must go and the chain's own row for the same hash must appear.
    app().providers().resumeTransactions();
    EXPECT_TRUE(eventually([&] { return !screens().shows(QStringLiteral("pendingTxTile")); }));
    EXPECT_TRUE(eventually([&] {
        // Fetched again when the transfer was included: the notifier asked for now is the new one.
        const auto& history = app().providers().txHistory(demoAddress).state();
        if (history.isLoading() || !history.hasData()) {
            return false;
        }
        const std::vector<TxHistoryItem>& items = history.value().items;
        return std::any_of(
            items.begin(), items.end(), [&](const TxHistoryItem& item) { return item.txhash() == txhash; });
    })) << "the chain's row, without a refresh";
}

} // namespace
} // namespace tesku::testing
