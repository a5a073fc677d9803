/*
 * Tests the send form, confirmation, outcome and receive controllers directly, without QML. They
 * run over in-memory stores, a Router built from the app's real route table, and a balance that
 * the fixture sets by hand. SetUp imports the demo wallet and opens /send. Each test then builds
 * controllers on that state and checks three things: their error texts, the route and extra they
 * open, and the send state they leave. ConfirmSendTest adds a PIN and pushes /send/confirm first,
 * so the PIN and result screens have a page to come back to.
 */
#include "state/send_notifier.h"
#include "state/tx_tracker.h"
#include "state/wallets_notifier.h"
#include "storage/auth_service.h"
#include "storage/secure_storage_service.h"
#include "ui/app/app_routes.h"
#include "ui/receive/receive_controller.h"
#include "ui/send/confirm_send_controller.h"
#include "ui/send/send_controller.h"
#include "ui/signing/tx_result_controller.h"

#include "storage/secret_text.h"
#include "ui/nav/router.h"

#include "in_memory_providers.h"
#include "route_controller.h"
#include "wait_until.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "example_genesis.h"

namespace tesku::testing {
namespace {

using devnode::test::genesis::demoAddress;
// The account of the public "abandon ... art" test phrase.
const QString otherPhrase = QStringLiteral(
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon "
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon art");

/// The send screens' logic over in-memory stores and the real router. No node answers: the
/// balance the form checks against is whatever the test makes it.
class SendControllersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every store Providers opens comes from the in-memory config. m_stores is declared before
        // m_providers, so it is destroyed after it.
        m_providers = std::make_unique<Providers>(m_stores.config());
        // The imported wallet is kept so otherAddress() can make it active again and tests can
        // delete it by id.
        m_demo = runTask(m_providers->wallets().importWallet(
            QStringLiteral("Demo"), toSecretString(devnode::test::genesis::demoMnemonic)));
        m_router.go(QStringLiteral("/send"));
    }

    [[nodiscard]] std::unique_ptr<SendController> sendForm()
    {
        // The getter captures this and returns a reference to m_balance. Calling spendable(), or
        // assigning m_balance after the form exists, therefore changes what its next submit or Max
        // reads.
        return std::make_unique<SendController>(
            m_providers->wallets(), [this]() -> const AsyncValue<BalanceModel>& { return m_balance; }, m_router);
    }

    void spendable(const char* ntesku)
    {
        // Only the first amount comes from the argument, read as a count of ntesku.
        m_balance = AsyncValue<BalanceModel>::data(BalanceModel(Amount(ntesku), Amount(7)));
    }

    /// The extra the top page was opened with, as its controller receives it.
    [[nodiscard]] QVariant topArgument(const char* name) const
    {
        // depth() − 1 indexes the top page; its arguments are the extra map it was opened with.
        return m_router.page(m_router.depth() - 1).arguments.value(QString::fromLatin1(name));
    }

    /// A recipient that is valid and not the demo wallet.
    [[nodiscard]] QString otherAddress()
    {
        // The other wallet is imported at most once per test. The demo wallet is then made active
        // again so transfers still leave from it.
        if (m_other.isEmpty()) {
            m_other = runTask(m_providers->wallets().importWallet(QStringLiteral("Other"), toSecretString(otherPhrase)))
                          .address();
            m_providers->wallets().setActive(m_demo.id());
        }
        return m_other;
    }

    InMemoryProviders m_stores;
    std::unique_ptr<Providers> m_providers;
    WalletModel m_demo { QString(), QString(), QString() };
    QString m_other;
    // The balance starts out loading, so the form skips the balance check until a test supplies
    // data.
    AsyncValue<BalanceModel> m_balance = AsyncValue<BalanceModel>::loading();
    // The app's own route table is used, so paths and extras are checked as the app defines them.
    Router m_router { appRouteTable() };
};

TEST_F(SendControllersTest, BothFieldsAreCheckedTogetherAndNothingOpensOnAFailure)
{
    const struct {
        QString recipient;
        QString amount;
        const char* unit;
        QString recipientError;
        QString amountError;
    } cases[] = {
        { "", "", "TSK", "Enter recipient address", "Enter amount" },
        { "  \t", "  ", "ntesku", "Enter recipient address", "Enter amount" },
        { "tesku1abc", "abc", "TSK", "Invalid Tesku address", "Invalid amount" },
        { "tesku1", ".5", "TSK", "Invalid Tesku address", "Invalid amount" },
        { demoAddress, "0", "TSK", "Cannot send to yourself", "Amount must be positive" },
        { "  " + demoAddress + " ", "-5", "TSK", "Cannot send to yourself", "Amount must be positive" },
        { otherAddress(), "-5", "ntesku", "", "Amount must be positive" },
        { otherAddress(), "1.5", "ntesku", "", "Invalid amount" },
        { "x", "0.0000000001", "TSK", "Invalid Tesku address", "Amount must be positive" },
    };
    // Each row gets a fresh form, with the unit chosen before the edits. Both errors are checked
    // after one submit, so a bad recipient never hides a bad amount.
    for (const auto& row : cases) {
        auto form = sendForm();
        form->amount()->switchUnit(QString::fromLatin1(row.unit));
        form->editRecipient(row.recipient);
        form->amount()->edit(row.amount);
        form->submit();
        EXPECT_EQ(form->recipientError(), row.recipientError) << row.recipient.toStdString();
        EXPECT_EQ(form->amount()->error(), row.amountError) << row.amount.toStdString();
        // Any failed submit must leave the router on /send.
        EXPECT_EQ(m_router.currentPath(), QStringLiteral("/send"));
    }
}

TEST_F(SendControllersTest, AValidFormOpensTheConfirmationWithTheTrimmedRecipientAndBaseUnits)
{
    const struct {
        QString amount;
        const char* unit;
        QString amountNtesku;
    } cases[] = {
        { "1.2.3", "TSK", "1200000000" },
        { " 1,234.5 ", "TSK", "1234500000000" },
        { "0.0000000019", "TSK", "1" },
        { "1,500", "ntesku", "1500" },
    };
    // One TSK is 10^9 ntesku here. So " 1,234.5 " TSK gives 1234500000000, and "0.0000000019" TSK
    // gives 1, since digits past the ninth are dropped. "1,500" ntesku gives 1500, and "1.2.3" is
    // expected to read as 1.2.
    for (const auto& [amount, unit, amountNtesku] : cases) {
        // A valid submit moves to /send/confirm, so each pass returns to /send first.
        m_router.go(QStringLiteral("/send"));
        auto form = sendForm();
        form->editRecipient(QStringLiteral("  ") + otherAddress() + QStringLiteral("\n"));
        form->amount()->switchUnit(QString::fromLatin1(unit));
        form->amount()->edit(amount);
        form->submit();
        EXPECT_TRUE(form->recipientError().isEmpty());
        EXPECT_TRUE(form->amount()->error().isEmpty());
        ASSERT_EQ(m_router.currentPath(), QStringLiteral("/send/confirm")) << amount.toStdString();
        // The recipient typed with spaces and a newline reaches the extra trimmed.
        EXPECT_EQ(topArgument("toAddress"), otherAddress());
        EXPECT_EQ(topArgument("amountNtesku"), amountNtesku) << amount.toStdString();
    }
}

TEST_F(SendControllersTest, ABalanceIsOnlyCheckedOnceItHasLoaded)
{
    const struct {
        AsyncValue<BalanceModel> balance;
        QString amount;
        QString amountError;
    } cases[] = {
        { AsyncValue<BalanceModel>::loading(), "1000", "" },
        { AsyncValue<BalanceModel>::error("Exception: down"), "1000", "" },
        { AsyncValue<BalanceModel>::data(BalanceModel(Amount(1'000'000'000), Amount(5'000'000'000))), "1.000000001",
            "Insufficient balance" },
        { AsyncValue<BalanceModel>::data(BalanceModel(Amount(1'000'000'000), Amount(0))), "1", "" },
    };
    // Loading and error balances skip the check. With 1 TSK spendable, 1.000000001 TSK (one ntesku
    // over) fails, while exactly 1 TSK passes, so equal amounts are allowed.
    for (const auto& [balance, amount, amountError] : cases) {
        m_router.go(QStringLiteral("/send"));
        m_balance = balance;
        auto form = sendForm();
        form->editRecipient(otherAddress());
        form->amount()->edit(amount);
        form->submit();
        EXPECT_EQ(form->amount()->error(), amountError) << amount.toStdString();
        EXPECT_EQ(m_router.currentPath(), amountError.isEmpty() ? "/send/confirm" : "/send");
    }
}

TEST_F(SendControllersTest, MaxAndTheUnitChipsConvertTheAmount)
{
    auto form = sendForm();
    form->amount()->edit(QStringLiteral("3"));
    // Max before any balance has loaded leaves the typed text as it is.
    form->amount()->setMax();
    EXPECT_EQ(form->amount()->text(), QStringLiteral("3")) << "no balance yet: nothing to fill";

    spendable("1500000000");
    form->amount()->setMax();
    // 1500000000 ntesku fills in as "1.50" TSK, with two decimals; in ntesku it shows grouped as
    // "1,500,000,000".
    EXPECT_EQ(form->amount()->text(), QStringLiteral("1.50"));
    form->amount()->switchUnit(QStringLiteral("ntesku"));
    EXPECT_EQ(form->amount()->unit(), QStringLiteral("ntesku"));
    EXPECT_EQ(form->amount()->text(), QStringLiteral("1,500,000,000"));
    form->amount()->switchUnit(QStringLiteral("ntesku"));
    EXPECT_EQ(form->amount()->text(), QStringLiteral("1,500,000,000")) << "the chosen unit again changes nothing";
    form->amount()->switchUnit(QStringLiteral("TSK"));
    EXPECT_EQ(form->amount()->text(), QStringLiteral("1.50"));

    // Text that does not parse keeps its characters across a unit switch, though the unit still
    // changes. An unknown unit such as "btc" is ignored.
    form->amount()->edit(QStringLiteral("1.2x"));
    form->amount()->switchUnit(QStringLiteral("ntesku"));
    EXPECT_EQ(form->amount()->text(), QStringLiteral("1.2x")) << "text that does not read stays";
    EXPECT_EQ(form->amount()->unit(), QStringLiteral("ntesku"));
    form->amount()->edit(QStringLiteral(" "));
    form->amount()->switchUnit(QStringLiteral("TSK"));
    EXPECT_EQ(form->amount()->text(), QStringLiteral(" "));
    EXPECT_EQ(form->amount()->unit(), QStringLiteral("TSK"));
    form->amount()->switchUnit(QStringLiteral("btc"));
    EXPECT_EQ(form->amount()->unit(), QStringLiteral("TSK"));
}

TEST_F(SendControllersTest, MaxSendsTheWholeBalanceInBothUnitsUntilTheFieldIsEdited)
{
    // 1234567891 ntesku shows as "1.23" TSK, yet every path below must submit all 1234567891, not
    // the rounded text.
    spendable("1234567891");
    const struct {
        const char* unit;
        QString shown;
    } cases[] = {
        { "ntesku", "1,234,567,891" },
        { "TSK", "1.23" },
    };
    for (const auto& [unit, shown] : cases) {
        SCOPED_TRACE(unit);
        m_router.go(QStringLiteral("/send"));
        auto form = sendForm();
        form->amount()->switchUnit(QString::fromLatin1(unit));
        form->editRecipient(otherAddress());
        form->amount()->setMax();
        EXPECT_EQ(form->amount()->text(), shown);
        form->submit();
        ASSERT_EQ(m_router.currentPath(), QStringLiteral("/send/confirm"));
        EXPECT_EQ(topArgument("amountNtesku"), QStringLiteral("1234567891")) << "the shortened text is not the amount";
    }

    m_router.go(QStringLiteral("/send"));
    auto form = sendForm();
    form->editRecipient(otherAddress());
    form->amount()->setMax();
    form->amount()->switchUnit(QStringLiteral("ntesku"));
    form->amount()->switchUnit(QStringLiteral("TSK"));
    // Switching units back and forth, or editing to the same text, keeps the Max amount. Only a
    // real edit, such as "1.2" below, replaces it with 1200000000.
    form->amount()->edit(form->amount()->text());
    form->submit();
    EXPECT_EQ(topArgument("amountNtesku"), QStringLiteral("1234567891")) << "the same text again is no edit";

    m_router.go(QStringLiteral("/send"));
    form = sendForm();
    form->editRecipient(otherAddress());
    form->amount()->setMax();
    form->amount()->edit(QStringLiteral("1.2"));
    form->submit();
    EXPECT_EQ(topArgument("amountNtesku"), QStringLiteral("1200000000")) << "what the person typed";
}

TEST_F(SendControllersTest, ThePasteButtonTakesTheClipboardTrimmedAndIgnoresAnEmptyOne)
{
    auto form = sendForm();
    form->editRecipient(QStringLiteral("typed"));
    // scanQr reads the clipboard here. A whitespace-only clipboard leaves the typed recipient;
    // anything else is trimmed and replaces it.
    QGuiApplication::clipboard()->setText(QStringLiteral(" \n\t"));
    form->scanQr();
    EXPECT_EQ(form->recipient(), QStringLiteral("typed"));
    QGuiApplication::clipboard()->setText(QStringLiteral("  ") + demoAddress + QStringLiteral("\n"));
    form->scanQr();
    EXPECT_EQ(form->recipient(), demoAddress);
}

/// Pushes the confirmation of a transfer from the form, as the form does.
class ConfirmSendTest : public SendControllersTest {
protected:
    void SetUp() override
    {
        SendControllersTest::SetUp();
        // A PIN must exist for the PIN check that confirmation falls back to.
        runTask(m_providers->authService().createPin(QStringLiteral("246813")));
        const QVariantMap extra { { QStringLiteral("toAddress"), otherAddress() },
            { QStringLiteral("amountNtesku"), QStringLiteral("1500000000") } };
        // The pushed page's task is kept for the fixture's lifetime. The controller gets the same
        // recipient and amount as arguments instead of reading them from the page.
        m_confirmPage.emplace(m_router.push(QStringLiteral("/send/confirm"), extra));
        m_confirm = std::make_unique<ConfirmSendController>(
            otherAddress(), QStringLiteral("1500000000"), *m_providers, m_router);
    }

    std::optional<QCoro::Task<QVariant>> m_confirmPage;
    std::unique_ptr<ConfirmSendController> m_confirm;
};

TEST_F(ConfirmSendTest, ShowsTheTransferFromTheActiveWallet)
{
    EXPECT_EQ(m_confirm->fromAddress(), demoAddress);
    EXPECT_EQ(m_confirm->toAddress(), otherAddress());
    EXPECT_EQ(m_confirm->amountNtesku(), QStringLiteral("1500000000"));
    EXPECT_FALSE(m_confirm->signing()->authenticating());
    EXPECT_FALSE(m_confirm->sending());
}

TEST_F(ConfirmSendTest, ACancelledPinCheckSendsNothingAndEnablesTheButtonAgain)
{
    // The fingerprint is enabled but refused, so confirming moves on to the PIN screen.
    m_stores.biometrics->accepts = false;
    runTask(m_providers->secureStorage()->setBiometricEnabled(true));
    auto confirming = m_confirm->confirmAndSend();
    ASSERT_TRUE(waitUntil([&] { return m_router.currentPath() == QStringLiteral("/auth/pin-verify"); }))
        << "a refused fingerprint falls back to the PIN";
    EXPECT_TRUE(m_confirm->signing()->authenticating());

    // Going back from the PIN screen cancels the check. The pending confirmAndSend task then
    // finishes with nothing sent and the state back to idle.
    m_router.back(false);
    runTask(std::move(confirming));
    EXPECT_FALSE(m_confirm->signing()->authenticating());
    EXPECT_EQ(m_router.currentPath(), QStringLiteral("/send/confirm"));
    EXPECT_EQ(m_providers->send().value().status(), SendState::idle);
}

TEST_F(ConfirmSendTest, AnIdenticalTransferStillWaitingIsAskedAboutFirst)
{
    // This transfer matches the confirmation's signer, recipient and amount. Its unknown status
    // makes it count as still waiting.
    TxRecord waiting { .txhash = QStringLiteral("AB12"),
        .signer = demoAddress,
        .kind = TxKind::send,
        .counterparty = otherAddress(),
        .amountNtesku = QStringLiteral("1500000000"),
        .sequence = 4,
        .status = TxStatus::unknown,
        .code = 0,
        .log = {},
        .createdAt = QDateTime::currentDateTimeUtc() };
    runTask(m_providers->txTracker().open(waiting));
    QSignalSpy asked(m_confirm.get(), &ConfirmSendController::identicalWaiting);

    // With an identical transfer waiting, confirm() only emits identicalWaiting; authentication
    // starts only once that record is marked failed.
    m_confirm->confirm();
    EXPECT_EQ(asked.count(), 1);
    EXPECT_FALSE(m_confirm->signing()->authenticating()) << "nothing starts before the answer";

    waiting.status = TxStatus::failed;
    m_providers->txTracker().update(waiting);
    m_confirm->confirm();
    EXPECT_EQ(asked.count(), 1) << "a transfer the chain refused is no reason to ask";
    EXPECT_TRUE(m_confirm->signing()->authenticating());
    ASSERT_TRUE(waitUntil([&] { return m_router.currentPath() == QStringLiteral("/auth/pin-verify"); }));
    m_router.back(false);
    EXPECT_TRUE(waitUntil([&] { return !m_confirm->signing()->authenticating(); }));
}

TEST_F(ConfirmSendTest, AKeyringThatCannotBeReadIsSaidAndNothingIsSent)
{
    QSignalSpy failed(m_confirm.get(), &ConfirmSendController::failed);
    // With the secret store unreachable, confirmation emits failed with a "Could not read the
    // keyring: " prefix. Authentication does not start, the route stays, and the send state stays
    // idle.
    m_stores.secrets->setUnreachable(true);
    m_confirm->confirm();
    ASSERT_TRUE(waitUntil([&] { return failed.count() == 1; }));
    EXPECT_TRUE(failed[0][0].toString().startsWith(QStringLiteral("Could not read the keyring: ")));
    EXPECT_FALSE(m_confirm->signing()->authenticating());
    EXPECT_EQ(m_router.currentPath(), QStringLiteral("/send/confirm"));
    EXPECT_EQ(m_providers->send().value().status(), SendState::idle);
}

TEST_F(ConfirmSendTest, AConfirmedTransferOpensItsOutcome)
{
    // The fingerprint passes; no node is known here, so the transfer fails with that text.
    runTask(m_providers->secureStorage()->setBiometricEnabled(true));
    runTask(m_confirm->confirmAndSend());
    EXPECT_FALSE(m_confirm->signing()->authenticating());
    // The outcome page opens even for a failed send: success is false, the hash is empty, and the
    // error carries the text.
    ASSERT_EQ(m_router.currentPath(), QStringLiteral("/send/result"));
    EXPECT_EQ(topArgument("success"), false);
    EXPECT_EQ(topArgument("txhash"), QString());
    EXPECT_EQ(topArgument("error"), QStringLiteral("Exception: No active node"));
}

TEST_F(SendControllersTest, TheOutcomeCopiesItsHashAndLeadsHomeOrToANewForm)
{
    // A page is pushed beneath the outcome so retry and done can be checked to reset the stack,
    // each leaving depth 1.
    static_cast<void>(m_router.push(QStringLiteral("/send/confirm"), {}));
    const auto result
        = testing::routeController<TxResultController>(*m_providers, m_router, QStringLiteral("/send/result"),
            QVariantMap { { QStringLiteral("success"), false }, { QStringLiteral("txhash"), QStringLiteral("AB12") },
                { QStringLiteral("error"), QStringLiteral("out of gas") } });
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->heading(), QStringLiteral("Transaction Failed"));
    result->outcome()->copyHash();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("AB12"));
    result->retry();
    EXPECT_EQ(m_router.currentPath(), QStringLiteral("/send"));
    EXPECT_EQ(m_router.depth(), 1);
    result->done();
    EXPECT_EQ(m_router.currentPath(), QStringLiteral("/home"));
    EXPECT_EQ(m_router.depth(), 1);
}

TEST_F(SendControllersTest, TheReceiveScreenFollowsTheActiveWallet)
{
    // The controller follows the active wallet live. Deleting the wallet empties it without
    // building a new controller.
    const ReceiveController receive(m_providers->wallets(), m_router);
    EXPECT_TRUE(receive.hasWallet());
    EXPECT_EQ(receive.walletName(), QStringLiteral("Demo"));
    EXPECT_EQ(receive.address(), demoAddress);

    runTask(m_providers->wallets().deleteWallet(m_demo.id()));
    EXPECT_FALSE(receive.hasWallet());
    EXPECT_TRUE(receive.address().isEmpty());
}

} // namespace
} // namespace tesku::testing
