/*
 * Drives the governance screens of the running wallet against the devnode through the router and
 * the screen helpers, which click, type and read controls by name. Each test starts with the demo
 * wallet in place, then covers the proposal tabs, a vote through the PIN check, the tally when the
 * node fails, leaving the PIN page, a refused vote, two votes in flight, bad route ids and a title
 * holding markup. m_admin reaches the devnode's admin and query endpoints to change proposals or
 * read transactions, and setFaults makes matching requests fail.
 */
#include "chain_app_test.h"
#include "state/proposals_notifier.h"
#include "state/tx_operation_notifier.h"

#include "example_genesis.h"
#include "qml_test_setup.h"
#include "ui/miners/governance/governance_controller.h"
#include "ui/miners/governance/proposal_detail_controller.h"

#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

namespace tesku::testing {
namespace {

using namespace devnode::test::genesis;

/// The host's governance screens in the running wallet, against the devnode, worked as a
/// person would.
class GovernanceScreensTest : public ChainAppTest {
protected:
    void SetUp() override
    {
        ChainAppTest::SetUp();
        startWithDemoWallet();
        settle();
    }

    /// Opens proposal `id` on top of whatever shows and waits until it is on show.
    [[nodiscard]] ProposalDetailController* openProposal(const QString& id) const
    {
        // The detail route is the governance path plus the id as given, and it is pushed over
        // whatever page is showing.
        app().router().show(QStringLiteral("/miners/governance/") + id);
        EXPECT_TRUE(screens().reaches(QStringLiteral("/miners/governance/") + id));
        auto* proposal = screens().topController<ProposalDetailController>();
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions
        // returning void. On failure the caller gets a null or unfound controller, and its own
        // checks then fail.
        EXPECT_TRUE(eventually([&] { return proposal != nullptr && proposal->found(); }));
        return proposal;
    }

    /// Chooses `option` and confirms with the PIN.
    void voteWithPin(int option) const
    {
        // Option buttons are named voteOption plus their number, so 1 picks voteOption1.
        // Submitting must open the PIN page, where the fixture's pin is typed to confirm.
        screens().click(QStringLiteral("voteOption") + QString::number(option));
        screens().click(QStringLiteral("submitVoteButton"));
        ASSERT_TRUE(screens().reaches(QStringLiteral("/auth/pin-verify")));
        screens().typeInto(QStringLiteral("pinField"), pin);
    }

    /// The percentages of the four bars on show.
    [[nodiscard]] QStringList percentsShown() const
    {
        // Collects the text of every tallyPercent label on the top page, in the order findItems
        // yields them. An empty list means no bars are on show.
        QStringList percents;
        for (QQuickItem* label : ScreenDriver::findItems(screens().topPage(), QStringLiteral("tallyPercent"))) {
            percents.append(label->property("text").toString());
        }
        return percents;
    }

    void changeProposal(int id, const std::string& changes) const
    {
        // Overwrites fields of proposal id on the devnode with the JSON in changes. Any reply
        // other than HTTP 200 stops the test.
        ASSERT_EQ(m_admin.send("PUT", "/admin/proposals/" + std::to_string(id), changes).status, 200);
    }
};

TEST_F(GovernanceScreensTest, TheHubLeadsToTheGenesisProposalsInThreeTabs)
{
    app().router().show(QStringLiteral("/miners"));
    ASSERT_TRUE(screens().reaches(QStringLiteral("/miners")));
    screens().click(QStringLiteral("governanceEntry"));
    ASSERT_TRUE(screens().reaches(QStringLiteral("/miners/governance")));
    auto* governance = screens().topController<GovernanceController>();
    // The tab checks below read the list models directly, so they wait until loading() is false.
    ASSERT_TRUE(eventually([&] { return !governance->loading(); }));

    // Proposal 5 is still collecting deposits: the chain is not asked for those.
    const struct {
        const char* tab;
        const char* list;
        std::vector<const char*> ids;
    } tabs[] = {
        { "allTab", "allProposals", { "4", "3", "2", "1" } },
        { "activeTab", "activeProposals", { "4", "3" } },
        { "closedTab", "closedProposals", { "2", "1" } },
    };
    // Each tab is clicked before its list is read, because the model comes from the list control
    // on screen. Rows are expected from the highest id down.
    for (const auto& tab : tabs) {
        screens().click(QString::fromLatin1(tab.tab));
        QQuickItem* list = screens().control(QString::fromLatin1(tab.list));
        ASSERT_NE(list, nullptr) << tab.tab;
        // The QML list's model property holds the model; ProposalIdRole gives each row's id as
        // text.
        auto* model = list->property("model").value<QAbstractItemModel*>();
        ASSERT_EQ(model->rowCount(), static_cast<int>(tab.ids.size())) << tab.tab;
        for (int row = 0; row < model->rowCount(); ++row) {
            EXPECT_EQ(model->index(row, 0).data(ProposalListModel::ProposalIdRole).toString(),
                QString::fromLatin1(tab.ids[static_cast<std::size_t>(row)]))
                << tab.tab;
        }
    }
    // Chips follow the all-list order 4, 3, 2, 1: the two active proposals, then 2 rejected and 1
    // passed.
    const QStringList chips { QStringLiteral("Active"), QStringLiteral("Active"), QStringLiteral("Rejected"),
        QStringLiteral("Passed") };
    for (int row = 0; row < chips.size(); ++row) {
        EXPECT_EQ(governance->all()->index(row, 0).data(ProposalListModel::ChipTextRole).toString(), chips[row]);
    }

    screens().click(QStringLiteral("activeTab"));
    QQuickItem* active = screens().control(QStringLiteral("activeProposals"));
    // findItem returns the first card in the active list, which by the order above is proposal 4,
    // so the click must open its route.
    QQuickItem* card = ScreenDriver::findItem(active, QStringLiteral("proposalCard"));
    ASSERT_NE(card, nullptr);
    screens().click(card);
    EXPECT_TRUE(screens().reaches(QStringLiteral("/miners/governance/4")));
}

TEST_F(GovernanceScreensTest, AVoteGoesThroughThePinCheckAndMovesTheLiveTally)
{
    app().router().show(QStringLiteral("/miners/governance"));
    ProposalDetailController* proposal = openProposal(QStringLiteral("3"));
    EXPECT_EQ(screens().text(QStringLiteral("tallyHeading")), QStringLiteral("Current Tally"));
    // Proposal 3 is in voting with no votes yet, so the heading names the current tally and all
    // four bars read 0%.
    EXPECT_EQ(percentsShown(), QStringList({ "0%", "0%", "0%", "0%" }));
    EXPECT_FALSE(screens().control(QStringLiteral("submitVoteButton"))->isEnabled()) << "no option chosen yet";

    voteWithPin(1);
    // After the PIN the router returns to the proposal, where the result view replaces the form.
    ASSERT_TRUE(screens().reaches(QStringLiteral("/miners/governance/3")));
    ASSERT_TRUE(eventually([&] { return screens().shows(QStringLiteral("resultTitle")); }));
    EXPECT_EQ(screens().text(QStringLiteral("resultTitle")), QStringLiteral("Vote Submitted"));
    const QString txhash = screens().text(QStringLiteral("txHashText"));
    // A hash shown as 64 hex digits is 32 bytes. The screen and the controller's outcome must
    // agree on it.
    EXPECT_EQ(txhash.size(), 64);
    EXPECT_EQ(proposal->outcome()->txhash(), txhash);
    EXPECT_FALSE(screens().shows(QStringLiteral("retryButton")));
    screens().click(QStringLiteral("txHash"));
    EXPECT_EQ(screens().text(QStringLiteral("snackbarText")), QStringLiteral("Hash copied to clipboard"));

    // The devnode's transaction query confirms the chain accepted the vote, since code 0 in
    // tx_response means success.
    const nlohmann::json tx = m_admin.get("/cosmos/tx/v1beta1/txs/" + txhash.toStdString()).json();
    EXPECT_EQ(tx["tx_response"]["code"], 0) << tx.dump();

    screens().click(QStringLiteral("doneButton"));
    ASSERT_TRUE(screens().reaches(QStringLiteral("/miners/governance")));
    // Reopening builds a new controller. Its tally refreshes in time, so eventually waits for the
    // one vote, for option 1, to show as 100% on the first bar.
    static_cast<void>(openProposal(QStringLiteral("3")));
    EXPECT_TRUE(eventually([&] {
        return percentsShown() == QStringList({ "100%", "0%", "0%", "0%" });
    })) << percentsShown().join(u' ').toStdString();
}

TEST_F(GovernanceScreensTest, VotingCountsTheNodeCannotTellAreShownAsUnavailableNotAsZeros)
{
    ASSERT_EQ(m_admin.get("/cosmos/gov/v1/proposals/3").json()["proposal"]["final_tally_result"]["yes_count"], "0")
        << "a chain writes the final tally only when the voting ends";
    // Only tally requests fail, so the proposal itself loads. The heading must say the tally is
    // unavailable and no bars show, instead of 0% bars drawn from the zeroed final tally.
    setFaults({ { "fail_matching", "/tally" } });
    static_cast<void>(openProposal(QStringLiteral("3")));
    EXPECT_EQ(screens().text(QStringLiteral("tallyHeading")), QStringLiteral("Current Tally unavailable"));
    EXPECT_TRUE(percentsShown().isEmpty()) << percentsShown().join(u' ').toStdString();

    // An empty object clears the faults. Proposal 1 has ended, so its stored final tally fills
    // four bars under a different heading.
    setFaults(nlohmann::json::object());
    static_cast<void>(openProposal(QStringLiteral("1")));
    EXPECT_EQ(screens().text(QStringLiteral("tallyHeading")), QStringLiteral("Tally Results"));
    EXPECT_EQ(percentsShown().size(), 4) << "an ended proposal shows its final tally";
}

TEST_F(GovernanceScreensTest, LeavingThePinCheckKeepsTheChoice)
{
    ProposalDetailController* proposal = openProposal(QStringLiteral("4"));
    screens().click(QStringLiteral("voteOption3"));
    screens().click(QStringLiteral("submitVoteButton"));
    ASSERT_TRUE(screens().reaches(QStringLiteral("/auth/pin-verify")));
    // Back on the PIN page abandons the vote before anything is signed.
    screens().click(QStringLiteral("backButton"));

    ASSERT_TRUE(screens().reaches(QStringLiteral("/miners/governance/4")));
    QQuickItem* button = screens().control(QStringLiteral("submitVoteButton"));
    // Once the form is back, the button enables again with option 3 still chosen and no result
    // view.
    EXPECT_TRUE(eventually([&] { return button->isEnabled(); }));
    EXPECT_EQ(proposal->selectedOption(), 3);
    EXPECT_EQ(button->property("text").toString(), QStringLiteral("Submit Vote"));
    EXPECT_FALSE(proposal->showingResult());
}

TEST_F(GovernanceScreensTest, ARefusedVoteShowsTheChainsWordsAndRetryClearsTheChoice)
{
    ProposalDetailController* proposal = openProposal(QStringLiteral("4"));
    // The voting ends while the proposal is on screen.
    changeProposal(4, R"({"status":"PROPOSAL_STATUS_PASSED"})");
    // The form still offers the vote, but the chain refuses it because the proposal is no longer
    // in voting, and its error text must reach resultError.
    voteWithPin(2);

    ASSERT_TRUE(eventually([&] { return screens().shows(QStringLiteral("resultTitle")); }));
    EXPECT_EQ(screens().text(QStringLiteral("resultTitle")), QStringLiteral("Vote Failed"));
    EXPECT_TRUE(screens().text(QStringLiteral("resultError")).contains(QStringLiteral("inactive proposal")))
        << screens().text(QStringLiteral("resultError")).toStdString();
    // A refused vote has no hash to show.
    EXPECT_FALSE(screens().shows(QStringLiteral("txHash")));

    screens().click(QStringLiteral("retryButton"));
    ASSERT_TRUE(eventually([&] { return screens().shows(QStringLiteral("submitVoteButton")); }));
    // Retry resets the choice to 0, which leaves submit disabled just as before any option was
    // chosen.
    EXPECT_EQ(proposal->selectedOption(), 0);
    EXPECT_FALSE(screens().control(QStringLiteral("submitVoteButton"))->isEnabled());
}

TEST_F(GovernanceScreensTest, AVoteWaitsForTheOneOnItsWayAndEachScreenShowsItsOwnOutcome)
{
    ProposalDetailController* first = openProposal(QStringLiteral("3"));
    // The first vote waits for its block while the second screen is looked at.
    m_holdLooks = true;
    // While m_holdLooks is set, the first vote stays pending with its signing executing, so a
    // second screen can be opened during it.
    voteWithPin(1);
    ASSERT_TRUE(screens().reaches(QStringLiteral("/miners/governance/3")));
    ASSERT_TRUE(eventually([&] { return first->signing()->executing(); }));

    ProposalDetailController* second = openProposal(QStringLiteral("4"));
    screens().click(QStringLiteral("voteOption3"));
    // Choosing an option on proposal 4 still works, but its signing reports another signing in
    // progress, shows a note and keeps submit disabled.
    EXPECT_TRUE(second->signing()->otherSigning());
    EXPECT_TRUE(screens().shows(QStringLiteral("otherSigningNote")));
    EXPECT_FALSE(screens().control(QStringLiteral("submitVoteButton"))->isEnabled());
    // Releasing the hold lets the first vote finish. Only then does proposal 4's submit enable and
    // the note go away.
    m_holdLooks = false;

    ASSERT_TRUE(eventually([&] { return first->showingResult(); }));
    EXPECT_TRUE(eventually([&] { return screens().control(QStringLiteral("submitVoteButton"))->isEnabled(); }));
    EXPECT_FALSE(screens().shows(QStringLiteral("otherSigningNote")));
    voteWithPin(3);
    ASSERT_TRUE(eventually([&] { return second->showingResult(); }));

    EXPECT_TRUE(first->outcome()->success());
    EXPECT_TRUE(second->outcome()->success());
    // Different hashes show two separate transactions, and the screen on top shows the second
    // one's.
    EXPECT_NE(first->outcome()->txhash(), second->outcome()->txhash());
    EXPECT_EQ(screens().text(QStringLiteral("txHashText")), second->outcome()->txhash());
}

TEST_F(GovernanceScreensTest, ARouteIdThatIsNoProposalNumberOffersNoVote)
{
    // A non-number, 2^64 (one past the largest 64-bit unsigned value) and an id with no proposal
    // must each show the not-found view with no vote button.
    for (const char* id : { "abc", "18446744073709551616", "99" }) {
        app().router().show(QStringLiteral("/miners/governance/") + QString::fromLatin1(id));
        ASSERT_TRUE(eventually([&] { return screens().shows(QStringLiteral("proposalNotFound")); })) << id;
        EXPECT_FALSE(screens().shows(QStringLiteral("submitVoteButton"))) << id;
        // Popping the page lets each id start from the same stack.
        app().router().back();
    }
}

TEST_F(GovernanceScreensTest, AProposalTitleIsShownAsTextAndLoadsNothing)
{
    QTcpServer tracker;
    // A local server listens for the request an img tag would make, so any pending connection
    // means the title's image was fetched.
    ASSERT_TRUE(tracker.listen(QHostAddress::LocalHost));
    const std::string markup
        = "<b>x</b><img src=\"http://127.0.0.1:" + std::to_string(tracker.serverPort()) + "/p.png\">";
    // The title becomes HTML with bold text and an image pointing at that server.
    changeProposal(3, nlohmann::json { { "title", markup } }.dump());

    app().router().show(QStringLiteral("/miners/governance"));
    ASSERT_TRUE(screens().reaches(QStringLiteral("/miners/governance")));
    const auto cardTitled = [&] {
        const QList<QQuickItem*> titles
            = ScreenDriver::findItems(screens().topPage(), QStringLiteral("proposalCardTitle"));
        // Some card's title must equal the markup character for character, which means it was
        // shown as plain text.
        return std::any_of(titles.begin(), titles.end(),
            [&](QQuickItem* title) { return title->property("text").toString().toStdString() == markup; });
    };
    EXPECT_TRUE(eventually(cardTitled));

    static_cast<void>(openProposal(QStringLiteral("3")));
    EXPECT_EQ(screens().text(QStringLiteral("proposalTitle")).toStdString(), markup);
    // Half a second gives any image fetch time to connect before the listener is checked.
    QTest::qWait(500);
    EXPECT_FALSE(tracker.hasPendingConnections()) << "the image of a title was fetched";
}

} // namespace
} // namespace tesku::testing
