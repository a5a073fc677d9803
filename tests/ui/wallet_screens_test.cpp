/*
 * Runs the home and wallet screens offscreen against a devnode with the demo wallet restored. The
 * chain is changed through its admin interface (balances, faults per node listener, committed
 * blocks), and the screens are read through the driver's named controls. The helpers set an
 * account balance, add thirty spare wallets straight into the repository, open the first wallet
 * card and wait for its history, and fail or clear balance requests on both listeners. The tests
 * cover balances and history, failover, unread and stale balances, which cards are refreshed,
 * scroll position, title truncation, the seed phrase behind a PIN or fingerprint, renaming,
 * deleting and an unknown wallet id.
 */
#include "core/crypto/address_service.h"
#include "state/balance_notifier.h"
#include "state/send_notifier.h"
#include "state/wallet_balance_notifier.h"
#include "state/wallets_notifier.h"
#include "ui/home/home_controller.h"
#include "ui/home/tx_history_text.h"
#include "ui/home/wallet_detail_controller.h"
#include "ui/widgets/display_text.h"
#include "ui/widgets/theme.h"

#include "chain_app_test.h"
#include "example_genesis.h"
#include "qml_test_setup.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QPalette>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <array>
#include <set>

namespace tesku::testing {
namespace {

using namespace devnode::test::genesis;

/// Home and a wallet's screen, offscreen against the devnode with the demo wallet restored.
class WalletScreensTest : public ChainAppTest {
protected:
    // Sets the account's balance on the devnode as a decimal string in ntesku; if the admin call
    // does not answer 200, the test stops.
    void setBalance(const QString& address, const std::string& balance) const
    {
        const nlohmann::json change { { "balance", balance } };
        ASSERT_EQ(m_admin.send("PUT", "/admin/accounts/" + address.toStdString(), change.dump()).status, 200);
    }

    /// Adds 30 wallets below the demo one, enough to reach far below the window. A card needs
    /// no phrase to show a balance.
    void addSpareWallets() const
    {
        // Each spare gets its own 33-byte key, differing only in its second byte, and its address
        // is derived from that key. The ids are the numbers 1 to 30 and the names Spare 1 to Spare
        // 30.
        for (std::uint8_t spare = 1; spare <= 30; ++spare) {
            std::array<std::uint8_t, 33> key {};
            key[0] = 0x02;
            key[1] = spare;
            const WalletModel wallet(QString::number(spare), QStringLiteral("Spare %1").arg(spare),
                QString::fromStdString(AddressService::fromPublicKey(key)));
            // Written to the repository directly, so the notifier learns of them only through the
            // load() that follows.
            runTask(m_walletRepository->createWallet(wallet));
        }
        app().providers().wallets().load();
    }

    /// Opens the first wallet card and waits for its history.
    [[nodiscard]] WalletDetailController* openWallet() const
    {
        // Clicks the first card found, which must be the front wallet in the notifier's list.
        screens().click(QStringLiteral("walletCard"));
        const QString id = app().providers().wallets().wallets().front().id();
        EXPECT_TRUE(screens().reaches(QStringLiteral("/wallet/") + id));
        // Uses EXPECT rather than ASSERT because this function returns a value and ASSERT cannot
        // be used there. The caller checks the returned pointer, which may be null.
        auto* wallet = screens().topController<WalletDetailController>();
        EXPECT_NE(wallet, nullptr);
        // The wait tests for null first, so a missing controller fails the wait instead of being
        // dereferenced.
        EXPECT_TRUE(eventually([&] { return wallet != nullptr && !wallet->historyLoading(); }));
        return wallet;
    }

    static QStringList titles(TxHistoryModel& history)
    {
        QStringList titles;
        // Titles in row order, as the history model holds them.
        for (int row = 0; row < history.rowCount(); ++row) {
            titles.append(history.data(history.index(row), TxHistoryModel::TitleRole).toString());
        }
        return titles;
    }

    void openMenuItem(const QString& item) const
    {
        screens().click(QStringLiteral("walletMenuButton"));
        screens().click(item);
    }

    /// Fails every balance request on both node addresses, or none.
    void failBalances(bool fail) const
    {
        // Two listeners, one per node address. The fault fails any request matching
        // spendable_balances, and an empty object clears the faults.
        for (std::size_t listener = 0; listener < 2; ++listener) {
            setFaults(fail ? nlohmann::json { { "fail_matching", "spendable_balances" } } : nlohmann::json::object(),
                listener);
        }
    }

    /// Whether any text on the page on top reads as a zero balance.
    [[nodiscard]] bool showsAZeroBalance() const
    {
        // Walks the item tree from the top page, taking the last item each time. Every item is
        // searched, but only a visible one whose text is exactly zero, in the TSK or the ntesku
        // form, counts.
        QList<QQuickItem*> items { screens().topPage() };
        while (!items.isEmpty()) {
            QQuickItem* item = items.takeLast();
            const QString text = item->property("text").toString();
            if (item->isVisible() && (text == QStringLiteral("0 TSK") || text == QStringLiteral("0 ntesku"))) {
                return true;
            }
            items.append(item->childItems());
        }
        return false;
    }
};

TEST_F(WalletScreensTest, HomeShowsTheBalanceAndNodeAndTheWalletItsWholeHistory)
{
    // 7000250000000 ntesku is 7,000.25 TSK spendable. The card's 7,150.25 TSK also counts the
    // account's 150 TSK of vesting, shown later as 150,000,000,000 ntesku.
    setBalance(demoAddress, "7000250000000");
    startWithDemoWallet();
    EXPECT_TRUE(eventually([&] { return screens().text(QStringLiteral("walletCardBalance")) == "7,150.25 TSK"; }))
        << screens().text(QStringLiteral("walletCardBalance")).toStdString();
    EXPECT_EQ(screens().text(QStringLiteral("walletCardName")), "Demo");
    // The card shortens the address to twelve characters, three dots and the last six, which keeps
    // more at the front than shortenMiddle does for history rows.
    EXPECT_EQ(screens().text(QStringLiteral("walletCardAddress")), "tesku13dzj0w...cf3vhp");
    EXPECT_FALSE(screens().text(QStringLiteral("nodeLabel")).isEmpty());
    // The status ends in ms only once the node scan has measured a latency for a healthy node.
    EXPECT_TRUE(eventually([&] { return screens().text(QStringLiteral("nodeStatus")).endsWith(QStringLiteral("ms")); }))
        << "the latency once the scan found the node healthy: "
        << screens().text(QStringLiteral("nodeStatus")).toStdString();
    // The row's accessible name states the node's condition in words, since the dot shows it only
    // by colour.
    const QString spokenNode
        = QAccessible::queryAccessibleInterface(screens().control(QStringLiteral("nodeRow")))->text(QAccessible::Name);
    EXPECT_TRUE(spokenNode.contains(QStringLiteral(", healthy, ")))
        << "the dot's colour in words: " << spokenNode.toStdString();

    // Pulling the list down fetches the cards' balances again.
    setBalance(demoAddress, "1000000000");
    screens().pullDown(QStringLiteral("walletList"));
    // 1000000000 ntesku is 1 TSK, plus the 150 TSK of vesting.
    EXPECT_TRUE(eventually([&] { return screens().text(QStringLiteral("walletCardBalance")) == "151 TSK"; }))
        << screens().text(QStringLiteral("walletCardBalance")).toStdString();
    // The wallet opened next takes the card's balance as just read.
    setBalance(demoAddress, "7000250000000");
    // Set back and pulled again before opening, so the wallet screen starts from this balance.
    screens().pullDown(QStringLiteral("walletList"));
    EXPECT_TRUE(eventually([&] { return screens().text(QStringLiteral("walletCardBalance")) == "7,150.25 TSK"; }));

    WalletDetailController* wallet = openWallet();
    ASSERT_NE(wallet, nullptr);
    EXPECT_EQ(screens().text(QStringLiteral("appBarTitle")), "Demo");
    EXPECT_TRUE(eventually([&] { return screens().text(QStringLiteral("balanceTotal")) == "7,150.25 TSK"; }));
    // A click on the balance card switches its amounts to whole ntesku with digit grouping.
    screens().click(QStringLiteral("balanceCard"));
    EXPECT_EQ(screens().text(QStringLiteral("balanceTotal")), "7,150,250,000,000 ntesku");
    EXPECT_EQ(screens().text(QStringLiteral("balanceVesting")), "150,000,000,000 ntesku");

    // The demo account's history holds at least one record of each kind. Votes and rewards are
    // found by part of their title, because their titles vary with option and epoch.
    const QStringList shown = titles(*wallet->history());
    for (const char* title :
        { "Sent", "Received", "Unjail", "Grant Permissions", "Collateral Deposit", "Collateral Withdraw" }) {
        EXPECT_TRUE(shown.contains(QString::fromLatin1(title))) << title;
    }
    EXPECT_FALSE(shown.filter(QStringLiteral("Vote: ")).isEmpty());
    EXPECT_FALSE(shown.filter(QStringLiteral("Reward")).isEmpty());

    QQuickItem* firstTile = screens().control(QStringLiteral("txHistoryTile"));
    ASSERT_NE(firstTile, nullptr);
    const QString firstTitle
        = ScreenDriver::findItem(firstTile, QStringLiteral("txHistoryTitle"))->property("text").toString();
    // The tone of row 0; the first tile in the view must show row 0, as firstTitle is later
    // compared with row 0's title.
    const auto firstTone = static_cast<Palette::Tone>(
        wallet->history()->data(wallet->history()->index(0), TxHistoryModel::ToneRole).toInt());
    // The icon colour must match the tone's colour in whichever palette, light or dark, the
    // application is using.
    EXPECT_EQ(ScreenDriver::findItem(firstTile, QStringLiteral("txHistoryIcon"))->property("color").value<QColor>(),
        Palette::of(Theme::isDarkPalette(QGuiApplication::palette())).tone(firstTone))
        << "the icon in the colour of its tone in the scheme on show";
    screens().click(firstTile);
    EXPECT_TRUE(eventually([&] { return screens().shows(QStringLiteral("txDetailTitle")); }));
    // The sheet on show must be row 0's detail, as the model gives it.
    EXPECT_EQ(screens().text(QStringLiteral("txDetailTitle")), wallet->history()->detail(0).value("title").toString());
    EXPECT_EQ(firstTitle, shown.front());

    // One expected accessible name per copyable row, in row order: copy followed by the row's
    // label.
    QStringList copyNamesExpected;
    for (const QVariant& row : wallet->history()->detail(0).value(QStringLiteral("rows")).toList()) {
        if (row.toMap().value(QStringLiteral("copyable")).toBool()) {
            copyNamesExpected.append(QStringLiteral("copy ") + row.toMap().value(QStringLiteral("label")).toString());
        }
    }
    QStringList copyNames;
    for (QQuickItem* copy :
        ScreenDriver::findItems(screens().window()->contentItem(), QStringLiteral("txDetailCopy"))) {
        // Copy buttons are gathered from the whole window, and only the visible ones count.
        if (copy->isVisible()) {
            copyNames.append(QAccessible::queryAccessibleInterface(copy)->text(QAccessible::Name));
        }
    }
    EXPECT_FALSE(copyNames.isEmpty());
    EXPECT_EQ(copyNames, copyNamesExpected) << "each copy button names what it copies";
}

TEST_F(WalletScreensTest, FailedSearchesSayTheHistoryFailedOrMayBeIncomplete)
{
    startWithDemoWallet();
    // Sets the same fault on both listeners, so a failover to the other node does not escape it;
    // null clears the faults.
    const auto failSearches = [this](const char* matching) {
        for (std::size_t listener = 0; listener < 2; ++listener) {
            setFaults(matching == nullptr ? nlohmann::json::object() : nlohmann::json { { "fail_matching", matching } },
                listener);
        }
    };
    // Every transaction search fails, so the screen must say the history failed rather than that
    // it is empty.
    failSearches("/cosmos/tx/v1beta1/txs");
    WalletDetailController* wallet = openWallet();
    ASSERT_NE(wallet, nullptr);
    EXPECT_TRUE(screens().shows(QStringLiteral("historyFailed")));
    EXPECT_FALSE(screens().shows(QStringLiteral("historyEmpty"))) << "a failed search is not an empty history";
    EXPECT_EQ(wallet->history()->rowCount(), 0);

    // Only the vote searches fail now, so the other searches' rows are shown with a note that the
    // list may be incomplete.
    failSearches("MsgVote");
    screens().click(QStringLiteral("retryHistoryButton"));
    EXPECT_TRUE(eventually([&] { return !wallet->historyLoading() && wallet->history()->rowCount() > 0; }));
    EXPECT_FALSE(screens().shows(QStringLiteral("historyFailed")));
    EXPECT_TRUE(screens().shows(QStringLiteral("historyIncomplete"))) << "the rows found are kept, not the whole";

    failSearches(nullptr);
    // With no faults left, a refresh of the whole screen clears the incomplete note.
    screens().click(QStringLiteral("refreshButton"));
    EXPECT_TRUE(eventually([&] { return !wallet->refreshing() && !wallet->historyLoading(); }));
    EXPECT_FALSE(screens().shows(QStringLiteral("historyIncomplete")));
}

TEST_F(WalletScreensTest, TheNodeRowFollowsAFailoverAndShowsTheNewNodesOwnState)
{
    startWithDemoWallet();
    settle();
    const NodeModel first = app().providers().nodeManager().activeNode().value();
    ASSERT_TRUE(eventually([&] { return screens().text(QStringLiteral("nodeLabel")) == first.label(); }));
    // The listener serving the active node answers every request with a failure, and the other
    // hangs, so the node the wallet moves to never answers.
    const std::size_t failing = first.url() == nodeUrl(0) ? 0 : 1;
    const std::size_t silent = 1 - failing;
    setFaults({ { "failure_rate", 1 } }, failing);
    setFaults({ { "hang", true } }, silent);

    // Three failed balance refreshes on the active node, which the test expects to be enough for a
    // failover to the other one.
    for (int failure = 0; failure < 3; ++failure) {
        runTask(app().providers().balance().refresh());
    }
    const QString other = QString::fromStdString(m_chain.host(silent));
    EXPECT_TRUE(eventually([&] { return screens().text(QStringLiteral("nodeLabel")) == other; }))
        << "the row shows the node the wallet moved to: " << screens().text(QStringLiteral("nodeLabel")).toStdString();
    auto* home = screens().topController<HomeController>();
    ASSERT_NE(home, nullptr);
    // The dot goes to error for a node that does not answer, even if an earlier health check
    // passed.
    EXPECT_TRUE(eventually([&] { return home->nodeTone() == Palette::Tone::error; }))
        << "a node that does not answer is offline, whatever its last check said";
    EXPECT_TRUE(eventually([&] { return screens().text(QStringLiteral("nodeStatus")) == "Offline"; }))
        << "no latency without an answer, and the state in words: "
        << screens().text(QStringLiteral("nodeStatus")).toStdString();
    EXPECT_EQ(app().providers().nodeManager().activeNode()->url(), nodeUrl(silent));

    setFaults(nlohmann::json::object(), failing);
    setFaults(nlohmann::json::object(), silent);
}

TEST_F(WalletScreensTest, ABalanceThatCouldNotBeReadIsNeverZeroAndTheLastOneIsMarkedAsOfItsTime)
{
    // The stale marker reads "as of" followed by the hour (24-hour) and minute.
    const QRegularExpression asOf(QStringLiteral("^as of [0-2][0-9]:[0-5][0-9]$"));
    const auto nodeDotIs = [this](Palette::Tone tone) {
        auto* home = screens().topController<HomeController>();
        return home != nullptr && home->nodeTone() == tone;
    };
    // Balances fail from before startup, so neither screen ever reads one.
    failBalances(true);
    startWithDemoWallet();
    // The scan over, the node the wallet asks stays the one whose failures are counted.
    settle();
    ASSERT_TRUE(eventually([&] { return screens().shows(QStringLiteral("walletCardBalance")); }));
    // A balance that was never read shows as two dashes with no as-of time, not as zero.
    EXPECT_EQ(screens().text(QStringLiteral("walletCardBalance")), QStringLiteral("--"));
    EXPECT_FALSE(screens().shows(QStringLiteral("walletCardBalanceAsOf")));

    WalletDetailController* wallet = openWallet();
    ASSERT_NE(wallet, nullptr);
    ASSERT_TRUE(eventually([&] { return screens().shows(QStringLiteral("balanceErrorText")); }));
    screens().click(QStringLiteral("retryBalanceButton"));
    // The error text is checked only after the retry's refresh has finished.
    ASSERT_TRUE(eventually([&] { return !wallet->refreshing(); }));
    EXPECT_EQ(screens().text(QStringLiteral("balanceErrorText")),
        "Failed to load balance: The node answered with an error. Try again, or choose another node in Settings.");
    EXPECT_FALSE(showsAZeroBalance());
    screens().click(QStringLiteral("sendButton"));
    ASSERT_TRUE(screens().reaches(QStringLiteral("/send")));
    // MAX with no balance read leaves the amount empty instead of filling in zero.
    screens().click(QStringLiteral("maxButton"));
    EXPECT_TRUE(screens().text(QStringLiteral("amountField")).isEmpty()) << "no MAX of a balance never read";
    screens().click(QStringLiteral("backButton"));
    ASSERT_TRUE(screens().reaches(QStringLiteral("/wallet/") + app().providers().wallets().wallets().front().id()));
    screens().click(QStringLiteral("backButton"));
    ASSERT_TRUE(screens().reaches(QStringLiteral("/home")));
    // The node still answers other calls, so the dot shows warning rather than error, and the
    // status reads Not answering.
    EXPECT_TRUE(eventually([&] { return nodeDotIs(Palette::Tone::warning); }))
        << "online, yet what it was asked failed";
    EXPECT_TRUE(eventually([&] { return screens().text(QStringLiteral("nodeStatus")) == "Not answering"; }))
        << screens().text(QStringLiteral("nodeStatus")).toStdString();

    failBalances(false);
    ASSERT_NE(openWallet(), nullptr);
    screens().click(QStringLiteral("retryBalanceButton"));
    // With the faults cleared, the demo account reads 2,650 TSK; later failures must keep showing
    // this value.
    EXPECT_TRUE(eventually([&] { return screens().text(QStringLiteral("balanceTotal")) == "2,650 TSK"; }));
    failBalances(true);
    // A refresh that fails after a successful read keeps the old total, marks it with its time,
    // and shows no error card.
    screens().click(QStringLiteral("refreshButton"));
    ASSERT_TRUE(eventually([&] { return screens().shows(QStringLiteral("balanceAsOf")); }));
    EXPECT_TRUE(asOf.match(screens().text(QStringLiteral("balanceAsOf"))).hasMatch())
        << screens().text(QStringLiteral("balanceAsOf")).toStdString();
    EXPECT_EQ(screens().text(QStringLiteral("balanceTotal")), "2,650 TSK") << "the last one read, not zero";
    EXPECT_FALSE(screens().shows(QStringLiteral("balanceErrorCard")));

    screens().click(QStringLiteral("backButton"));
    ASSERT_TRUE(screens().reaches(QStringLiteral("/home")));
    // Home asks for the card's balance again as it comes back into view. That request fails too,
    // so the card keeps 2,650 TSK with its time.
    ASSERT_TRUE(eventually([&] { return screens().shows(QStringLiteral("walletCardBalanceAsOf")); }))
        << "the card asked again on coming into view, and failed";
    EXPECT_EQ(screens().text(QStringLiteral("walletCardBalance")), "2,650 TSK");
    EXPECT_TRUE(asOf.match(screens().text(QStringLiteral("walletCardBalanceAsOf"))).hasMatch());

    failBalances(false);
    ASSERT_NE(openWallet(), nullptr);
    // The as-of retry now succeeds and removes the marker; home's card drops its marker the next
    // time it asks.
    screens().click(QStringLiteral("balanceAsOfRetryButton"));
    EXPECT_TRUE(eventually([&] { return !screens().shows(QStringLiteral("balanceAsOf")); }));
    EXPECT_EQ(screens().text(QStringLiteral("balanceTotal")), "2,650 TSK");
    screens().click(QStringLiteral("backButton"));
    ASSERT_TRUE(screens().reaches(QStringLiteral("/home")));
    EXPECT_TRUE(eventually([&] { return !screens().shows(QStringLiteral("walletCardBalanceAsOf")); }));
    // The dot follows the node's last call, which has just succeeded.
    EXPECT_TRUE(nodeDotIs(Palette::Tone::success)) << "its last call succeeded";
    EXPECT_TRUE(
        eventually([&] { return screens().text(QStringLiteral("nodeStatus")).endsWith(QStringLiteral("ms")); }));
}

TEST_F(WalletScreensTest, TheCardFollowsTheChainWithoutAPullToRefresh)
{
    setBalance(demoAddress, "7000250000000");
    startWithDemoWallet();
    ASSERT_TRUE(eventually([&] { return screens().text(QStringLiteral("walletCardBalance")) == "7,150.25 TSK"; }));
    ASSERT_NE(openWallet(), nullptr);

    // Sent from another copy of the wallet: this one learns of it only by asking the node.
    setBalance(demoAddress, "1000000000");
    // A refresh through the shared balance provider, the same fetch the wallet screen makes.
    runTask(app().providers().balance().refresh());
    // The card reads from the per-address balance state, which that refresh must have updated too.
    const AsyncValue<BalanceModel>& card = app().providers().walletBalance(demoAddress).state();
    ASSERT_TRUE(card.hasData());
    EXPECT_EQ(tskText(card.value().total()), "151 TSK") << "the wallet screen's fetch is the card's too";

    // Changed while the wallet screen is on top, so only a fetch on coming home can show 152 TSK
    // (2 spendable plus 150 vesting).
    setBalance(demoAddress, "2000000000");
    screens().click(QStringLiteral("backButton"));
    ASSERT_TRUE(screens().reaches(QStringLiteral("/home")));
    EXPECT_TRUE(eventually([&] { return screens().text(QStringLiteral("walletCardBalance")) == "152 TSK"; }))
        << "asked again when home comes back into view: "
        << screens().text(QStringLiteral("walletCardBalance")).toStdString();
}

TEST_F(WalletScreensTest, OnlyCardsInViewAreUpdatedAndACardThatMissedAnUpdateIsFetchedOnItsReturn)
{
    startWithDemoWallet();
    addSpareWallets();
    // The demo wallet's vesting would add to its total: the spare below it is simpler to read.
    const QString first = app().providers().wallets().wallets()[1].address();
    const QString last = app().providers().wallets().wallets().back().address();
    QQuickItem* list = screens().control(QStringLiteral("walletList"));
    ASSERT_NE(list, nullptr);
    // True when a visible card for `address` shows `balance`. Spare accounts have no vesting, so
    // their total equals their spendable balance.
    const auto cardShows = [&](const QString& address, const QString& balance) {
        return std::ranges::any_of(ScreenDriver::findItems(list, QStringLiteral("walletCard")), [&](QQuickItem* card) {
            return card->isVisible() && card->property("address").toString() == address
                && card->property("balance").toString() == balance;
        });
    };
    // Each end of the list is scrolled to once, so both cards have read 0 TSK before the balances
    // change.
    ASSERT_TRUE(eventually([&] { return cardShows(first, QStringLiteral("0 TSK")); }));
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    ASSERT_TRUE(eventually([&] { return cardShows(last, QStringLiteral("0 TSK")); }));
    QMetaObject::invokeMethod(list, "positionViewAtBeginning");
    // Back at the top, fewer cards exist than the 31 wallets, so the list keeps cards only for
    // what is near the view.
    ASSERT_TRUE(eventually([&] { return ScreenDriver::findItems(list, QStringLiteral("walletCard")).size() < 30; }))
        << "the list dropped the cards scrolled away";

    // Both are set while the last card is out of view.
    setBalance(first, "3000000000");
    setBalance(last, "4000000000");
    // Home coming back into view updates its cards, as its timer does while it stays.
    ASSERT_NE(openWallet(), nullptr);
    screens().click(QStringLiteral("backButton"));
    ASSERT_TRUE(screens().reaches(QStringLiteral("/home")));
    ASSERT_TRUE(eventually([&] { return cardShows(first, QStringLiteral("3 TSK")); })) << "updated while in view";
    // The last card's state still holds its old 0 TSK and is not loading, so no fetch was made for
    // it.
    const AsyncValue<BalanceModel>& away = app().providers().walletBalance(last).state();
    ASSERT_TRUE(away.hasData());
    EXPECT_FALSE(away.isLoading());
    EXPECT_EQ(tskText(away.value().total()), "0 TSK") << "not fetched while out of view";

    // Scrolling it back into view fetches it, because it missed an update.
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    EXPECT_TRUE(eventually([&] { return cardShows(last, QStringLiteral("4 TSK")); }))
        << "fetched on its return, having missed an update";
}

TEST_F(WalletScreensTest, HomeIsWhereItWasLeftAfterAWalletFarDownTheListIsOpenedAndLeft)
{
    startWithDemoWallet();
    addSpareWallets();
    const WalletModel last = app().providers().wallets().wallets().back();
    QQuickItem* list = screens().control(QStringLiteral("walletList"));
    ASSERT_NE(list, nullptr);
    // The card of the last wallet, once it shows whole in the list.
    const auto lastCardInView = [&]() -> QQuickItem* {
        // Only a card wholly inside the list's height counts, so a card cut off at the edge does
        // not pass.
        for (QQuickItem* card : ScreenDriver::findItems(list, QStringLiteral("walletCard"))) {
            const qreal top = card->mapToItem(list, QPointF()).y();
            if (card->property("address").toString() == last.address() && top >= 0
                && top + card->height() <= list->height()) {
                return card;
            }
        }
        return nullptr;
    };
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    ASSERT_TRUE(eventually([&] { return lastCardInView() != nullptr; }));

    // The card clicked is the one found in view, not the first card.
    screens().click(lastCardInView());
    ASSERT_TRUE(screens().reaches(QStringLiteral("/wallet/") + last.id()));
    screens().click(QStringLiteral("backButton"));
    ASSERT_TRUE(screens().reaches(QStringLiteral("/home")));
    // The list must keep its scroll position across opening and leaving the wallet.
    EXPECT_NE(lastCardInView(), nullptr) << "where the person left it, not back at the top";
}

TEST_F(WalletScreensTest, ALongWalletNameEndsBeforeTheAppBarsButtons)
{
    startWithDemoWallet();
    const QString id = app().providers().wallets().wallets().front().id();
    // An 80-character name of W's, wider than the 640-pixel window set next.
    runTask(app().providers().wallets().renameWallet(id, QString(80, u'W')));
    screens().window()->resize(640, 480);
    ASSERT_NE(openWallet(), nullptr);

    QQuickItem* title = screens().control(QStringLiteral("appBarTitle"));
    QQuickItem* firstAction = screens().control(QStringLiteral("refreshButton"));
    ASSERT_NE(title, nullptr);
    ASSERT_NE(firstAction, nullptr);
    // The title reports itself as truncated once it has been laid out.
    EXPECT_TRUE(eventually([&] { return title->property("truncated").toBool(); }));
    const auto sceneRect
        = [](QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    // In scene coordinates, the title must lie between the back button on its left and the first
    // action on its right.
    EXPECT_LE(sceneRect(title).right(), sceneRect(firstAction).left()) << "the title runs under the buttons";
    EXPECT_GE(sceneRect(title).left(), sceneRect(screens().control(QStringLiteral("backButton"))).right());
}

TEST_F(WalletScreensTest, ASendShowsInTheHistoryAfterARefresh)
{
    startWithDemoWallet();
    WalletDetailController* wallet = openWallet();
    ASSERT_NE(wallet, nullptr);
    const int before = wallet->history()->rowCount();

    const QString id = app().providers().wallets().wallets().front().id();
    // Sends 1000000000 ntesku (1 TSK) from the demo address. The block is then committed so the
    // node's searches can find the new transaction.
    runTask(app().providers().send().send({ .walletId = id,
        .fromAddress = demoAddress,
        .toAddress = recipient,
        .amountNtesku = QStringLiteral("1000000000") }));
    ASSERT_EQ(app().providers().send().value().status(), SendState::success);
    m_admin.commitBlock();

    // F5 refreshes the wallet screen, as the refresh button does.
    QTest::keyClick(screens().window(), Qt::Key_F5);
    // Exactly one new row, at the top: the send, with the recipient shortened and a minus amount.
    EXPECT_TRUE(eventually([&] { return !wallet->refreshing() && wallet->history()->rowCount() == before + 1; }));
    TxHistoryModel& history = *wallet->history();
    EXPECT_EQ(history.data(history.index(0), TxHistoryModel::TitleRole), "Sent");
    EXPECT_EQ(history.data(history.index(0), TxHistoryModel::FirstLineRole), shortenMiddle(recipient));
    EXPECT_EQ(history.data(history.index(0), TxHistoryModel::AmountRole), "-1 TSK");
}

TEST_F(WalletScreensTest, TheFingerprintWaitIsShownAndThePinCanBeTakenInstead)
{
    startWithDemoWallet();
    // With biometrics enabled and the reader held waiting, the seed phrase request waits for a
    // finger.
    runTask(app().providers().secureStorage()->setBiometricEnabled(true));
    m_biometrics->waitsForFinger = true;
    ASSERT_NE(openWallet(), nullptr);
    const QString walletPath = screens().path();

    openMenuItem(QStringLiteral("showSeedPhraseItem"));
    ASSERT_TRUE(eventually([&] { return screens().shows(QStringLiteral("fingerprintWait")); }))
        << "the reader's wait is never a dead screen";
    EXPECT_EQ(screens().text(QStringLiteral("fingerprintWaitText")), QStringLiteral("Touch the fingerprint reader"));
    // The PIN button leaves the wait at once, without the reader answering.
    screens().click(QStringLiteral("usePinButton"));
    ASSERT_TRUE(screens().reaches(QStringLiteral("/auth/pin-verify"))) << "without waiting for the reader";
    EXPECT_TRUE(eventually([&] { return !screens().shows(QStringLiteral("fingerprintWait")); }));
    screens().typeInto(QStringLiteral("pinField"), pin);
    ASSERT_TRUE(screens().reaches(walletPath));
    EXPECT_TRUE(eventually([&] { return screens().shows(QStringLiteral("seedPhraseDialog")); }));

    // Releasing the reader lets its pending read end; its answer must then change nothing on
    // screen.
    m_biometrics->waitsForFinger = false;
    EXPECT_TRUE(eventually([&] { return !m_biometrics->reading; }));
    EXPECT_EQ(screens().path(), walletPath) << "the reader's late answer does nothing";
}

TEST_F(WalletScreensTest, TheSeedPhraseShowsOnlyAfterThePinCheck)
{
    startWithDemoWallet();
    ASSERT_NE(openWallet(), nullptr);
    const QString walletPath = screens().path();

    // The seed phrase asks for the PIN first. Going back from the PIN screen cancels, and the wait
    // gives a late dialog time to appear.
    openMenuItem(QStringLiteral("showSeedPhraseItem"));
    ASSERT_TRUE(screens().reaches(QStringLiteral("/auth/pin-verify")));
    screens().click(QStringLiteral("backButton"));
    ASSERT_TRUE(screens().reaches(walletPath));
    QTest::qWait(300);
    EXPECT_FALSE(screens().shows(QStringLiteral("seedPhraseDialog"))) << "cancelled: nothing shown";

    openMenuItem(QStringLiteral("showSeedPhraseItem"));
    ASSERT_TRUE(screens().reaches(QStringLiteral("/auth/pin-verify")));
    screens().typeInto(QStringLiteral("pinField"), pin);
    ASSERT_TRUE(screens().reaches(walletPath));
    ASSERT_NE(screens().control(QStringLiteral("seedPhraseDialog")), nullptr);
    const QList<QQuickItem*> cells = ScreenDriver::findItems(
        screens().control(QStringLiteral("seedPhraseDialog")), QStringLiteral("seedPhraseCell"));
    // The demo phrase has 24 words, and each cell is numbered from 1.
    ASSERT_EQ(cells.size(), 24);
    EXPECT_EQ(cells.front()->property("text").toString(), "1. topic");
    EXPECT_EQ(cells.back()->property("text").toString(), "24. chicken");
    screens().click(QStringLiteral("closeSeedPhraseButton"));
    EXPECT_TRUE(eventually([&] { return !screens().shows(QStringLiteral("seedPhraseDialog")); }));
}

TEST_F(WalletScreensTest, RenamingIgnoresBlanksAndDeletingLeavesForHomeThenOnboarding)
{
    // Imported before the demo wallet, so the spare is at the front of the list and is the first
    // card, while the demo wallet is at the back.
    const QString spareId = importWallet(QStringLiteral("Spare"), firstAccountMnemonic).id();
    startWithDemoWallet();
    const QString demoId = app().providers().wallets().wallets().back().id();
    ASSERT_NE(openWallet(), nullptr);

    openMenuItem(QStringLiteral("renameWalletItem"));
    EXPECT_EQ(screens().text(QStringLiteral("renameField")), "Spare");
    // A name made only of blanks is refused and the dialog stays open; a padded name is saved with
    // its spaces trimmed.
    screens().retype(QStringLiteral("renameField"), QStringLiteral("   "));
    screens().click(QStringLiteral("saveRenameButton"));
    QTest::qWait(300);
    EXPECT_TRUE(screens().shows(QStringLiteral("renameWalletDialog"))) << "a blank name keeps the dialog open";
    screens().retype(QStringLiteral("renameField"), QStringLiteral("  Savings "));
    screens().click(QStringLiteral("saveRenameButton"));
    EXPECT_TRUE(eventually([&] { return screens().text(QStringLiteral("appBarTitle")) == "Savings"; }));
    EXPECT_TRUE(eventually([&] { return !screens().shows(QStringLiteral("renameWalletDialog")); }));

    openMenuItem(QStringLiteral("deleteWalletItem"));
    EXPECT_TRUE(
        screens()
            .text(QStringLiteral("deleteWalletText"))
            .startsWith(QStringLiteral(
                "Are you sure you want to delete \"Savings\"?\n\nThis will remove the wallet and its seed phrase")));
    screens().click(QStringLiteral("confirmDeleteButton"));
    // Deleting while another wallet remains goes home; deleting the last one goes to onboarding.
    ASSERT_TRUE(screens().reaches(QStringLiteral("/home")));
    EXPECT_TRUE(eventually([&] { return app().providers().wallets().wallets().size() == 1; }));

    ASSERT_NE(openWallet(), nullptr);
    openMenuItem(QStringLiteral("deleteWalletItem"));
    screens().click(QStringLiteral("confirmDeleteButton"));
    ASSERT_TRUE(screens().reaches(QStringLiteral("/onboarding/create")));
    EXPECT_TRUE(eventually([&] { return app().providers().wallets().wallets().empty(); }));
    for (const QString& id : { spareId, demoId }) {
        // getMnemonic yields nothing for either deleted id, so the phrases were removed along with
        // the wallets.
        EXPECT_FALSE(runTask(app().providers().wallets().getMnemonic(id))) << "no words left behind";
    }

    // Home with no wallets shows a message and offers to create one.
    app().router().go(QStringLiteral("/home"));
    EXPECT_EQ(screens().text(QStringLiteral("noWalletsText")), "No wallets yet");
    screens().click(QStringLiteral("createWalletButton"));
    EXPECT_TRUE(screens().reaches(QStringLiteral("/onboarding/create")));
}

TEST_F(WalletScreensTest, AnUnknownWalletIdIsNotFound)
{
    startWithDemoWallet();
    // An id that no wallet has shows the not-found text, a plain Wallet title and no wallet menu.
    app().router().go(QStringLiteral("/wallet/404"));
    EXPECT_EQ(screens().text(QStringLiteral("walletNotFound")), "Wallet not found");
    EXPECT_EQ(screens().text(QStringLiteral("appBarTitle")), "Wallet");
    EXPECT_FALSE(screens().shows(QStringLiteral("walletMenuButton")));
}

} // namespace
} // namespace tesku::testing
