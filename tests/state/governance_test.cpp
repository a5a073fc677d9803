#include "state/async_notifier.h"
#include "state/proposals_notifier.h"
#include "state/tx_operation_notifier.h"
#include "state_test.h"

#include "core/crypto/mnemonic_service.h"
#include "storage/secret_text.h"

namespace tesku::testing {
namespace {

using namespace devnode::test::genesis;

ProposalItem proposal(const char* id, const char* title)
{
    ProposalItem item;
    item.id = QString::fromLatin1(id);
    item.title = QString::fromLatin1(title);
    return item;
}

std::vector<QString> ids(const std::vector<ProposalItem>& proposals)
{
    std::vector<QString> ids;
    for (const ProposalItem& item : proposals) {
        ids.push_back(item.id);
    }
    return ids;
}

TEST(MergeProposals, KeepsTheFirstRecordOfAnIdAndSortsByNumberHighestFirst)
{
    const std::vector<ProposalItem> merged = mergeProposals({ proposal("12", "voting"), proposal("9", "voting") },
        { proposal("100", "passed"), proposal("12", "passed again"), proposal("draft", "odd") },
        { proposal("9", "rejected") });
    EXPECT_EQ(ids(merged), (std::vector<QString> { "100", "12", "9", "draft" }));
    EXPECT_EQ(merged[1].title, QStringLiteral("voting")) << "the voting-period record wins";
    EXPECT_EQ(merged[2].title, QStringLiteral("voting"));
}

class GovernanceTest : public StateTest {
protected:
    const QString voteAccountNotFound
        = QStringLiteral("Account not found on chain. Make sure your account has received tokens before voting.");
};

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
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end(),
        [](const QString& left, const QString& right) { return left.toLongLong() > right.toLongLong(); }));

    auto& detail = m_providers->proposalDetail(QString::number(votingProposal));
    ASSERT_TRUE(waitUntil([&] { return detail.state().hasData(); }));
    ASSERT_TRUE(detail.state().value());
    EXPECT_EQ(detail.state().value()->id, QString::number(votingProposal));
    auto& unknown = m_providers->proposalDetail(QStringLiteral("9999"));
    ASSERT_TRUE(waitUntil([&] { return unknown.state().hasData(); }));
    EXPECT_FALSE(unknown.state().value());
}

TEST_F(GovernanceTest, AVoteInTheVotingPeriodEndsWithItsBlockResult)
{
    connectToChain();
    const WalletModel demo = importWallet(QStringLiteral("Demo"), demoMnemonic);
    VoteNotifier& vote = m_providers->vote();
    runTask(vote.vote(
        { .walletId = demo.id(), .voter = demoAddress, .option = VoteOption::no, .proposalId = votingProposal }));
    EXPECT_FALSE(vote.state().isLoading());
    EXPECT_FALSE(vote.state().error());
    ASSERT_TRUE(vote.state().lastTxResult());
    EXPECT_EQ(vote.state().lastTxResult()->status, TxStatus::included)
        << vote.state().lastTxResult()->rawLog.toStdString();
    EXPECT_FALSE(vote.state().lastTxResult()->txhash.isEmpty());
}

TEST_F(GovernanceTest, FailedVotesKeepTheirTextsUntilCleared)
{
    connectToChain();
    VoteNotifier& vote = m_providers->vote();

    const WalletModel stranger = importWallet(QStringLiteral("New"), toQString(MnemonicService::generate()));
    runTask(vote.vote({ .walletId = stranger.id(),
        .voter = stranger.address(),
        .option = VoteOption::yes,
        .proposalId = votingProposal }));
    EXPECT_EQ(vote.state().error(), voteAccountNotFound);
    EXPECT_FALSE(vote.state().lastTxResult());

    const nlohmann::json before = account(demoAddress);
    runTask(vote.vote({ .walletId = QStringLiteral("1700000000000"),
        .voter = demoAddress,
        .option = VoteOption::yes,
        .proposalId = votingProposal }));
    EXPECT_EQ(vote.state().error(), QStringLiteral("Exception: Mnemonic not found"));
    EXPECT_FALSE(vote.state().lastTxResult());
    EXPECT_EQ(account(demoAddress), before) << "nothing was sent";

    vote.clearResult();
    EXPECT_FALSE(vote.state().isLoading());
    EXPECT_FALSE(vote.state().error());
    EXPECT_FALSE(vote.state().lastTxResult());
}

} // namespace
} // namespace tesku::testing
