/*
 * Drives the whole wallet with key presses alone: one test walks onboarding from the create screen
 * through the backup check, naming and PIN to home, then opens the wallet, visits and leaves
 * Receive, and unlocks from the PIN screen; the other, on the devnode, opens a history record with
 * the arrow keys and sends an amount through confirmation and PIN. `makeApp` must run before
 * `showScreens`, and `screens()` is usable only after `showScreens`. Each step asserts the route
 * it reaches before pressing the next key.
 */
#include "state/wallets_notifier.h"
#include "ui/home/wallet_detail_controller.h"
#include "ui/onboarding/backup_mnemonic_controller.h"

#include "chain_app_test.h"
#include "in_memory_app_test.h"

#include <QQuickItem>

#include "example_genesis.h"

namespace tesku::testing {
namespace {

/// The whole wallet offscreen over stores in memory, worked with the keyboard alone.
class KeyboardPaths : public InMemoryAppTest {
protected:
    // Dereferences `m_screens`, so it is valid only after `showScreens()` has run.
    [[nodiscard]] ScreenDriver& screens() const { return *m_screens; }
};

TEST_F(KeyboardPaths, ANewWalletIsMadeReceivedOnAndUnlockedWithKeysAlone)
{
    const QString pin = QStringLiteral("135790");
    // Set before `makeApp`, which reads the stores' configuration; the path below goes from the
    // second PIN entry straight to /home with no fingerprint offer to answer.
    m_stores.biometrics->available = false;
    makeApp(QStringLiteral("/onboarding/create"));
    showScreens();
    ASSERT_TRUE(screens().tabTo(QStringLiteral("createNewWalletButton")));
    screens().press(Qt::Key_Return);
    ASSERT_TRUE(screens().reaches(QStringLiteral("/onboarding/backup")));
    ASSERT_TRUE(screens().tabTo(QStringLiteral("writtenDownCheckBox")));
    // The focus ring is one shared item; the checks below require that it is visible and that its
    // scene rectangle encloses the focused control's scene rectangle.
    const QQuickItem* ring = screens().window()->findChild<QQuickItem*>(QStringLiteral("focusFrame"));
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->isVisible()) << "the control Tab reached wears the focus ring";
    const QQuickItem* box = screens().window()->activeFocusItem();
    EXPECT_TRUE(ring->mapRectToScene(ring->boundingRect()).contains(box->mapRectToScene(box->boundingRect())))
        << "around that control";
    screens().press(Qt::Key_Space);
    ASSERT_TRUE(screens().tabTo(QStringLiteral("continueButton")));
    screens().press(Qt::Key_Return);
    auto* backup = screens().topController<BackupMnemonicController>();
    ASSERT_NE(backup, nullptr);
    ASSERT_TRUE(screens().tabTo(QStringLiteral("checkAnswerField")));
    // `position()` counts from one, so the asked word sits at index `position() - 1` of `words()`.
    screens().type(backup->words().at(backup->position() - 1));
    screens().press(Qt::Key_Return);
    ASSERT_TRUE(screens().reaches(QStringLiteral("/onboarding/name")));
    ASSERT_TRUE(screens().tabTo(QStringLiteral("walletNameField")));
    // Return accepts the name the field already holds.
    screens().press(Qt::Key_Return);
    ASSERT_TRUE(screens().reaches(QStringLiteral("/onboarding/pin")));
    // Typed twice, once to create the PIN and once to confirm it; six digits end each entry
    // without a Return.
    screens().type(pin);
    screens().type(pin);
    ASSERT_TRUE(screens().reaches(QStringLiteral("/home")));
    ASSERT_EQ(m_app->providers().wallets().wallets().size(), 1U);

    ASSERT_TRUE(screens().tabTo(QStringLiteral("walletCard")));
    screens().press(Qt::Key_Return);
    // The wallet screen's route carries the id of the single wallet just made.
    const QString walletPath = QStringLiteral("/wallet/") + m_app->providers().wallets().wallets().front().id();
    ASSERT_TRUE(screens().reaches(walletPath));
    ASSERT_TRUE(screens().tabTo(QStringLiteral("receiveButton")));
    screens().press(Qt::Key_Space);
    ASSERT_TRUE(screens().reaches(QStringLiteral("/receive")));
    screens().press(Qt::Key_Escape);
    EXPECT_TRUE(screens().reaches(walletPath)) << "Escape goes back as the back arrow does";

    // `go` replaces the whole stack, so typing the PIN has to lead to /home on its own rather than
    // by going back.
    m_app->router().go(QStringLiteral("/auth/pin"));
    ASSERT_TRUE(screens().reaches(QStringLiteral("/auth/pin")));
    screens().type(pin);
    EXPECT_TRUE(screens().reaches(QStringLiteral("/home")));
}

/// The wallet against the devnode with the demo wallet and its history, worked with the
/// keyboard alone.
class KeyboardPathsOnTheChain : public ChainAppTest { };

TEST_F(KeyboardPathsOnTheChain, ASendAndAHistoryRecordsDetailsNeedNoPointer)
{
    startWithDemoWallet();
    ASSERT_TRUE(screens().tabTo(QStringLiteral("walletCard")));
    screens().press(Qt::Key_Return);
    const QString walletPath = QStringLiteral("/wallet/") + app().providers().wallets().wallets().front().id();
    ASSERT_TRUE(screens().reaches(walletPath));
    auto* wallet = screens().topController<WalletDetailController>();
    ASSERT_NE(wallet, nullptr);
    // Waits for the loaded history to hold at least two rows, since the Down arrow below needs a
    // record at index 1.
    ASSERT_TRUE(eventually([&] { return !wallet->historyLoading() && wallet->history()->rowCount() > 1; }));

    ASSERT_TRUE(screens().tabTo(QStringLiteral("txHistoryTile")));
    // Tab lands on the first record; Down must move focus to the next tile, checked through its
    // `index` property.
    screens().press(Qt::Key_Down);
    const QQuickItem* row = screens().window()->activeFocusItem();
    ASSERT_EQ(row->objectName(), QStringLiteral("txHistoryTile"));
    EXPECT_EQ(row->property("index").toInt(), 1) << "the arrow key moves to the next record";
    screens().press(Qt::Key_Return);
    // The sheet's first row is expected to show the first `rows` entry of record 1's detail.
    const QVariantList expected = wallet->history()->detail(1).value(QStringLiteral("rows")).toList();
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(screens().text(QStringLiteral("txDetailValue")), expected.front().toMap().value(QStringLiteral("value")))
        << "the sheet tells the record the arrow key chose";
    screens().press(Qt::Key_Escape);
    // Polled, since the sheet closes over time rather than at the key press.
    EXPECT_TRUE(eventually([&] { return !screens().shows(QStringLiteral("txDetailTitle")); }));
    EXPECT_EQ(screens().path(), walletPath) << "Escape closes the sheet and stays on the screen";

    ASSERT_TRUE(screens().tabTo(QStringLiteral("sendButton")));
    screens().press(Qt::Key_Return);
    ASSERT_TRUE(screens().reaches(QStringLiteral("/send")));
    ASSERT_TRUE(screens().tabTo(QStringLiteral("recipientField")));
    // The recipient address comes from the example genesis, so the devnode knows it.
    screens().type(devnode::test::genesis::recipient);
    ASSERT_TRUE(screens().tabTo(QStringLiteral("amountField")));
    screens().type(QStringLiteral("1.5"));
    ASSERT_TRUE(screens().tabTo(QStringLiteral("continueButton")));
    screens().press(Qt::Key_Return);
    ASSERT_TRUE(screens().reaches(QStringLiteral("/send/confirm")));
    ASSERT_TRUE(screens().tabTo(QStringLiteral("confirmSendButton")));
    screens().press(Qt::Key_Return);
    // Confirming asks for the PIN before the result screen.
    ASSERT_TRUE(screens().reaches(QStringLiteral("/auth/pin-verify")));
    screens().type(pin);
    ASSERT_TRUE(screens().reaches(QStringLiteral("/send/result")));
    EXPECT_EQ(screens().text(QStringLiteral("resultTitle")), QStringLiteral("Transaction Sent!"));
}

} // namespace
} // namespace tesku::testing
