/*
 * Tests the governance state against a devnode: merging of proposal lists, the proposal list and
 * detail notifiers, and the vote notifier. Each fixture test connects to the chain, or
 * deliberately leaves it unconnected. It then drives a notifier by running its task to the end
 * with runTask and checks the state the notifier publishes. Results are cross-checked with the
 * chain through the admin client (onChain, account). setFaults makes chosen node routes fail.
 * PublishedStatuses records the statuses a detail notifier emits between refreshes. Votes need a
 * wallet imported from its mnemonic first, since the wallet id is what the signing step looks up.
 */
#include "state/async_notifier.h"
#include "state/proposal_detail_notifier.h"
#include "state/proposals_notifier.h"
#include "state/tx_operation_notifier.h"
#include "state_test.h"

#include "core/crypto/mnemonic_service.h"
#include "storage/secret_text.h"

namespace tesku::testing {
namespace {

using namespace devnode::test::genesis;

// Sets only id and title and leaves every other field at its default, which is enough for
// mergeProposals to dedupe and order by id.
ProposalItem proposal(const char* id, const char* title)
{
    ProposalItem item;
    item.id = QString::fromLatin1(id);
    item.title = QString::fromLatin1(title);
    return item;
}

// Keeps the input order, so a whole merged or sorted result can be compared in one EXPECT_EQ.
std::vector<QString> ids(const std::vector<ProposalItem>& proposals)
{
    std::vector<QString> ids;
    for (const ProposalItem& item : proposals) {
        ids.push_back(item.id);
    }
    return ids;
}

// Awaits two operations already under way, whichever ends first.
QCoro::Task<std::pair<OperationOutcome, OperationOutcome>> bothVotes(
    QCoro::Task<OperationOutcome> first, QCoro::Task<OperationOutcome> second)
{
    // Both tasks were started by vote() before this coroutine runs, so awaiting them in turn only
    // fixes their order in the pair. If the second ended first, its awaited result is ready at
    // once.
    OperationOutcome firstOutcome = co_await std::move(first);
    OperationOutcome secondOutcome = co_await std::move(second);
    co_return std::pair { std::move(firstOutcome), std::move(secondOutcome) };
}

using DetailState = AsyncValue<std::optional<ProposalDetail>>;

// Records the status of every state a proposal's notifier publishes.
class PublishedStatuses {
public:
    // m_context is the connection's context object, so the connection ends when this recorder is
    // destroyed. The status is read inside the slot, so each entry is the status right after that
    // change.
    explicit PublishedStatuses(const ProposalDetailNotifier& detail)
    {
        QObject::connect(&detail, &AsyncNotifierBase::stateChanged, &m_context,
            [this, &detail] { m_statuses.push_back(detail.state().status()); });
    }

    /// What was published since the last call.
    std::vector<DetailState::Status> take() { return std::exchange(m_statuses, {}); }

private:
    // Used only as the context of the connection, tying its lifetime to this object.
    QObject m_context;
    std::vector<DetailState::Status> m_statuses;
};

// The three lists overlap: "12" is in the first and second, and "9" is in the first and third. The
// first occurrence of each is kept, so both keep "voting". Numeric ids come out as 100, 12, 9. In
// this case the non-numeric "draft" ends up last.
TEST(MergeProposals, KeepsTheFirstRecordOfAnIdAndSortsByNumberHighestFirst)
{
    const std::vector<ProposalItem> merged = mergeProposals({ proposal("12", "voting"), proposal("9", "voting") },
        { proposal("100", "passed"), proposal("12", "passed again"), proposal("draft", "odd") },
        { proposal("9", "rejected") });
    EXPECT_EQ(ids(merged), (std::vector<QString> { "100", "12", "9", "draft" }));
    // Index 1 is id 12, the record from the first list rather than "passed again" from the second.
    EXPECT_EQ(merged[1].title, QStringLiteral("voting")) << "the voting-period record wins";
    EXPECT_EQ(merged[2].title, QStringLiteral("voting"));
}

class GovernanceTest : public StateTest {
protected:
    // The exact text the vote notifier reports when the voter's account has never been funded.
    // FailedVotesKeepTheirTexts compares against it.
    const QString voteAccountNotFound
        = QStringLiteral("Account not found on chain. Make sure your account has received tokens before voting.");

    // The voter is always demoAddress. The wallet id decides which stored mnemonic signs, and the
    // proposal and option vary per test.
    [[nodiscard]] VoteRequest demoVote(const WalletModel& demo, std::uint64_t proposalId, VoteOption option) const
    {
        return { .walletId = demo.id(), .voter = demoAddress, .option = option, .proposalId = proposalId };
    }

    /// The transaction of `hash` as the chain holds it.
    [[nodiscard]] nlohmann::json onChain(const QString& hash) const
    {
        // Only tx_response is kept: it carries the txhash, code, codespace and tx body the tests
        // check. A hash the node doesn't hold makes the later field lookups fail their
        // comparisons.
        return m_admin.get("/cosmos/tx/v1beta1/txs/" + hash.toStdString()).json()["tx_response"];
    }
};

// Before connectToChain the list already holds data, and that data is empty rather than loading or
// an error. After connecting, the same notifier is refreshed explicitly.
TEST_F(GovernanceTest, ProposalsComeFromTheNodeOrAreEmptyWithoutOne)
{
    ProposalsNotifier& withoutNode = m_providers->proposals();
    ASSERT_TRUE(withoutNode.state().hasData());
    EXPECT_TRUE(withoutNode.state().value().empty());

    connectToChain();
    runTask(withoutNode.refresh());
    ASSERT_TRUE(withoutNode.state().hasData());
    const std::vector<QString> listed = ids(withoutNode.state().value());
    EXPECT_NE(std::find(listed.begin(), listed.end(), QString::number(votingProposal)), listed.end());
    // Checks a descending numeric order using toLongLong, so e.g. "100" precedes "12".
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end(),
        [](const QString& left, const QString& right) { return left.toLongLong() > right.toLongLong(); }));

    auto& detail = m_providers->proposalDetail(QString::number(votingProposal));
    runTask(detail.refresh());
    ASSERT_TRUE(detail.state().hasData());
    ASSERT_TRUE(detail.state().value());
    EXPECT_EQ(detail.state().value()->proposal.id, QString::number(votingProposal));
    // An id the node does not know gives data holding nullopt, not an error.
    auto& unknown = m_providers->proposalDetail(QStringLiteral("9999"));
    runTask(unknown.refresh());
    ASSERT_TRUE(unknown.state().hasData());
    EXPECT_FALSE(unknown.state().value());
}

// The returned outcome and the notifier's lastTxResult must carry the same included transaction.
// The node must then hold that hash with code 0.
TEST_F(GovernanceTest, AVoteInTheVotingPeriodEndsWithItsBlockResult)
{
    connectToChain();
    const WalletModel demo = importWallet(QStringLiteral("Demo"), demoMnemonic);
    VoteNotifier& vote = m_providers->vote();
    const OperationOutcome outcome = runTask(vote.vote(demoVote(demo, votingProposal, VoteOption::no)));
    EXPECT_FALSE(vote.state().isLoading());
    EXPECT_FALSE(vote.state().error());
    ASSERT_TRUE(vote.state().lastTxResult());
    EXPECT_EQ(vote.state().lastTxResult()->status, TxStatus::included)
        << vote.state().lastTxResult()->rawLog.toStdString();
    EXPECT_FALSE(vote.state().lastTxResult()->txhash.isEmpty());

    EXPECT_FALSE(outcome.error);
    ASSERT_TRUE(outcome.result);
    EXPECT_EQ(outcome.result->status, TxStatus::included);
    EXPECT_EQ(outcome.result->txhash, vote.state().lastTxResult()->txhash);
    const nlohmann::json held = onChain(outcome.result->txhash);
    EXPECT_EQ(held["txhash"], outcome.result->txhash.toStdString()) << "the devnode holds the returned hash";
    EXPECT_EQ(held["code"], 0);
    // proposal_id is compared as a string because the chain's JSON gives the uint64 in quoted
    // form.
    EXPECT_EQ(held["tx"]["body"]["messages"][0]["proposal_id"], std::to_string(votingProposal));
}

// The chain takes these at broadcast and refuses them only in their block: the state tells the
// block's verdict, and the sequence they used stays used.
TEST_F(GovernanceTest, VotesRefusedInTheirBlockEndFailedWithTheBlocksCodeAndText)
{
    connectToChain();
    const WalletModel demo = importWallet(QStringLiteral("Demo"), demoMnemonic);
    // Each case pairs an input the chain refuses in its block with the expected code and the tail
    // of the raw log. VoteOption {} is the enum's zero value, which the chain reports as
    // unspecified.
    const struct {
        const char* name;
        std::uint64_t proposalId;
        VoteOption option;
        int code;
        QString log;
    } cases[] = {
        { "no option", votingProposal, VoteOption {}, 7,
            QStringLiteral("VOTE_OPTION_UNSPECIFIED: invalid vote option") },
        { "unknown proposal", 99, VoteOption::yes, 3, QStringLiteral("99: inactive proposal") },
    };
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.name);
        // The sequence is read afresh before each case, because each refused vote still consumes
        // one. For example, "4" before means "5" after. It arrives as a JSON string, hence stoull
        // here and to_string below.
        const std::uint64_t sequence = std::stoull(account(demoAddress)["account"]["sequence"].get<std::string>());
        const OperationOutcome outcome
            = runTask(m_providers->vote().vote(demoVote(demo, refused.proposalId, refused.option)));
        // A refusal in the block is a result with status failed, not an error on the outcome.
        EXPECT_FALSE(outcome.error) << outcome.error.value_or(QString()).toStdString();
        ASSERT_TRUE(outcome.result);
        EXPECT_EQ(outcome.result->status, TxStatus::failed);
        EXPECT_EQ(outcome.result->code, refused.code);
        // The check uses endsWith because the chain prefixes the message in its raw log.
        EXPECT_TRUE(outcome.result->rawLog.endsWith(refused.log)) << outcome.result->rawLog.toStdString();
        const nlohmann::json held = onChain(outcome.result->txhash);
        EXPECT_EQ(held["code"], refused.code);
        EXPECT_EQ(held["codespace"], "gov");
        EXPECT_EQ(account(demoAddress)["account"]["sequence"], std::to_string(sequence + 1));
    }
}

TEST_F(GovernanceTest, TwoVotesInFlightEachReturnTheirOwnOutcome)
{
    connectToChain();
    const WalletModel demo = importWallet(QStringLiteral("Demo"), demoMnemonic);
    VoteNotifier& vote = m_providers->vote();
    // Both start at once and wait for the keyring together: neither has ended when the other begins.
    QCoro::Task<OperationOutcome> accepted = vote.vote(demoVote(demo, votingProposal, VoteOption::yes));
    QCoro::Task<OperationOutcome> refused = vote.vote(demoVote(demo, passedProposal, VoteOption::no));
    // Checked before runTask: both tasks are suspended mid-flight, so the shared state is loading.
    ASSERT_TRUE(vote.state().isLoading());
    const auto [inVoting, ended] = runTask(bothVotes(std::move(accepted), std::move(refused)));

    ASSERT_TRUE(inVoting.result) << inVoting.error.value_or(QString()).toStdString();
    ASSERT_TRUE(ended.result) << ended.error.value_or(QString()).toStdString();
    EXPECT_FALSE(inVoting.error);
    EXPECT_FALSE(ended.error);
    EXPECT_NE(inVoting.result->txhash, ended.result->txhash);
    EXPECT_EQ(inVoting.result->status, TxStatus::included) << inVoting.result->rawLog.toStdString();
    EXPECT_EQ(ended.result->status, TxStatus::failed);
    EXPECT_TRUE(ended.result->rawLog.contains(QStringLiteral("inactive proposal")))
        << ended.result->rawLog.toStdString();

    // Holds references to the two outcomes: the proposal in voting is included with code 0, and
    // the passed one is refused with code 3.
    const struct {
        const OperationOutcome& outcome;
        std::uint64_t proposalId;
        int code;
    } held[] = { { inVoting, votingProposal, 0 }, { ended, passedProposal, 3 } };
    for (const auto& [outcome, proposalId, code] : held) {
        const nlohmann::json tx = onChain(outcome.result->txhash);
        EXPECT_EQ(tx["code"], code) << proposalId;
        EXPECT_EQ(tx["tx"]["body"]["messages"][0]["proposal_id"], std::to_string(proposalId));
    }
    // The state tells only the one that ended last; each caller still has its own.
    ASSERT_TRUE(vote.state().lastTxResult());
    const QString last = vote.state().lastTxResult()->txhash;
    // Either hash may be last, since which vote completes second is not fixed.
    EXPECT_TRUE(last == inVoting.result->txhash || last == ended.result->txhash);
    EXPECT_FALSE(vote.state().isLoading());
}

TEST_F(GovernanceTest, AProposalInVotingComesWithItsLiveTallyAndShowsAVoteOnTheNextRefresh)
{
    connectToChain();
    ProposalDetailNotifier& detail = m_providers->proposalDetail(QString::number(votingProposal));
    // A detail notifier starts in loading and fetches nothing until refresh is called.
    EXPECT_TRUE(detail.state().isLoading()) << "nothing is fetched until a refresh";
    // Attached after that check, so only the states caused by the refreshes are recorded.
    PublishedStatuses published(detail);
    runTask(detail.refresh());
    EXPECT_EQ(published.take(), (std::vector { DetailState::Status::loading, DetailState::Status::data }));
    ASSERT_TRUE(detail.state().hasData() && detail.state().value()) << detail.state().errorText().toStdString();
    EXPECT_EQ(detail.state().value()->proposal.id, QString::number(votingProposal));
    ASSERT_TRUE(detail.state().value()->liveTally);
    // No one has voted yet, so the tally starts at zero.
    EXPECT_EQ(detail.state().value()->liveTally->totalVotes(), 0);

    const WalletModel demo = importWallet(QStringLiteral("Demo"), demoMnemonic);
    const OperationOutcome voted = runTask(m_providers->vote().vote(demoVote(demo, votingProposal, VoteOption::yes)));
    ASSERT_TRUE(voted.result && voted.result->status == TxStatus::included);
    // The demo account's first spendable balance, read as a string, is the weight the yes vote
    // should carry.
    const auto weight = m_admin.get("/cosmos/bank/v1beta1/spendable_balances/" + demoAddress.toStdString())
                            .json()["balances"][0]["amount"]
                            .get<std::string>();

    runTask(detail.refresh());
    // The second refresh emits no loading state: the earlier data stays shown and is replaced by
    // the new data.
    EXPECT_EQ(published.take(), std::vector { DetailState::Status::data })
        << "the shown data stays while the node is asked";
    ASSERT_TRUE(detail.state().hasData() && detail.state().value());
    const std::optional<TallyResult>& moved = detail.state().value()->liveTally;
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->yesCount, Amount(weight)) << "the vote weighs the voter's balance";
    // Only yes was cast, so the total equals the yes count.
    EXPECT_EQ(moved->totalVotes(), moved->yesCount);
}

TEST_F(GovernanceTest, OnlyAProposalInVotingIsAskedForItsLiveTally)
{
    connectToChain();
    // Votes on an ended proposal no longer move anything: its own final tally is the count.
    const std::pair<const char*, bool> cases[]
        = { { "1", false }, { "2", false }, { "3", true }, { "4", true }, { "5", false } };
    for (const auto& [id, live] : cases) {
        ProposalDetailNotifier& detail = m_providers->proposalDetail(QString::fromLatin1(id));
        runTask(detail.refresh());
        ASSERT_TRUE(detail.state().hasData() && detail.state().value()) << id;
        EXPECT_EQ(detail.state().value()->liveTally.has_value(), live) << id;
        // The live tally is present exactly when the proposal is in its voting period.
        EXPECT_EQ(detail.state().value()->proposal.isVotingPeriod(), live) << id;
    }
    // An ended proposal's count comes from its own final tally, with no live tally request.
    EXPECT_EQ(m_providers->proposalDetail(QStringLiteral("1")).state().value()->proposal.finalTallyResult.yesCount,
        Amount("41000000000000"));
}

TEST_F(GovernanceTest, AProposalTheNodeDoesNotKnowIsAbsentAndSoIsEveryProposalWithoutANode)
{
    // Without a node the refresh still ends in data, holding no proposal.
    ProposalDetailNotifier& withoutNode = m_providers->proposalDetail(QString::number(votingProposal));
    runTask(withoutNode.refresh());
    ASSERT_TRUE(withoutNode.state().hasData());
    EXPECT_FALSE(withoutNode.state().value());

    connectToChain();
    // An unknown number and an id that is not a number both read as absent, without an error.
    for (const char* id : { "9999", "not-a-number" }) {
        ProposalDetailNotifier& detail = m_providers->proposalDetail(QString::fromLatin1(id));
        runTask(detail.refresh());
        ASSERT_TRUE(detail.state().hasData()) << id << ": " << detail.state().errorText().toStdString();
        EXPECT_FALSE(detail.state().value()) << id;
    }
}

// Steps through a proposal failure, a recovery, a tally-only failure and a proposal failure over
// shown data. Each step checks the statuses published.
TEST_F(GovernanceTest, ANodeFailureIsShownAndTheNextRefreshAsksAgain)
{
    connectToChain();
    const QString id = QString::number(votingProposal);
    ProposalDetailNotifier& detail = m_providers->proposalDetail(id);
    PublishedStatuses published(detail);
    // Matches only the proposal's own route, so the tally request stays unaffected.
    const nlohmann::json proposalFails = { { "fail_matching", "/cosmos/gov/v1/proposals/" + id.toStdString() } };

    setFaults(proposalFails);
    runTask(detail.refresh());
    EXPECT_EQ(published.take(), (std::vector { DetailState::Status::loading, DetailState::Status::error }));
    EXPECT_EQ(
        detail.state().errorText(), "The node answered with an error. Try again, or choose another node in Settings.")
        << "the node's failure in words of every day, no URL: " << detail.state().errorText().toStdString();

    // An empty object clears every fault.
    setFaults(nlohmann::json::object());
    runTask(detail.refresh());
    EXPECT_EQ(published.take(), (std::vector { DetailState::Status::loading, DetailState::Status::data }));
    ASSERT_TRUE(detail.state().hasData() && detail.state().value()) << "the failure was not kept";
    EXPECT_TRUE(detail.state().value()->liveTally);

    // Without its tally the proposal still shows, its counts unknown.
    setFaults({ { "fail_matching", "/tally" } });
    runTask(detail.refresh());
    ASSERT_TRUE(detail.state().hasData() && detail.state().value());
    EXPECT_EQ(detail.state().value()->proposal.id, id);
    EXPECT_FALSE(detail.state().value()->liveTally);
    // A tally failure keeps the proposal as data with liveTally empty, and emits no error.
    EXPECT_EQ(published.take(), std::vector { DetailState::Status::data });

    setFaults(proposalFails);
    runTask(detail.refresh());
    // Over shown data, no loading state is emitted, but the failure still becomes an error.
    EXPECT_EQ(published.take(), std::vector { DetailState::Status::error }) << "a failure is told even over data";
}

TEST_F(GovernanceTest, FailedVotesKeepTheirTextsUntilCleared)
{
    connectToChain();
    VoteNotifier& vote = m_providers->vote();

    // A freshly generated phrase gives an address that has never received tokens, so the chain has
    // no account for it.
    const WalletModel stranger = importWallet(QStringLiteral("New"), toQString(MnemonicService::generate()));
    runTask(vote.vote({ .walletId = stranger.id(),
        .voter = stranger.address(),
        .option = VoteOption::yes,
        .proposalId = votingProposal }));
    EXPECT_EQ(vote.state().error(), voteAccountNotFound);
    EXPECT_FALSE(vote.state().lastTxResult());

    const nlohmann::json before = account(demoAddress);
    // A wallet id with no stored mnemonic fails before signing, so the account's JSON is left
    // exactly as before.
    runTask(vote.vote({ .walletId = QStringLiteral("1700000000000"),
        .voter = demoAddress,
        .option = VoteOption::yes,
        .proposalId = votingProposal }));
    EXPECT_EQ(vote.state().error(), QStringLiteral("Exception: Mnemonic not found"));
    EXPECT_FALSE(vote.state().lastTxResult());
    EXPECT_EQ(account(demoAddress), before) << "nothing was sent";

    // clearResult resets both the error text and the result without starting a load.
    vote.clearResult();
    EXPECT_FALSE(vote.state().isLoading());
    EXPECT_FALSE(vote.state().error());
    EXPECT_FALSE(vote.state().lastTxResult());
}

} // namespace
} // namespace tesku::testing
