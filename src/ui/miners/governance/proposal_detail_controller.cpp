/*
 * Shows one proposal fetched through a notifier for its id, and runs the owner's vote on it.
 * load() reduces the notifier's state to four cases. Every display getter goes through proposal()
 * or shownTally(), which give null unless the proposal is present, so those getters return empty
 * values in every other case. select() stores an option number, submit() checks canSubmit and
 * hands vote() to the SigningStep, and vote() records the chain's verdict in the TxOutcome and
 * switches the screen to it. retry() undoes all of that. proposalChanged follows the notifier, and
 * voteChanged follows the signing step, the active wallet, the selection and the outcome.
 */
#include "ui/miners/governance/proposal_detail_controller.h"

#include "async/detached.h"
#include "core/tx/msg_vote.h"
#include "state/proposal_detail_notifier.h"
#include "state/providers.h"
#include "state/tx_operation_notifier.h"
#include "state/wallets_notifier.h"
#include "ui/miners/governance/proposal_text.h"
#include "ui/nav/router.h"
#include "ui/widgets/display_text.h"

#include <QPointer>

#include <algorithm>
#include <array>

namespace tesku {

namespace {

struct OptionLook {
    VoteOption option;
    Palette::Tone tone;
};

// In the order the bars and the buttons show them.
constexpr std::array<OptionLook, 4> optionLooks { {
    { VoteOption::yes, Palette::Tone::voteYes },
    { VoteOption::abstain, Palette::Tone::voteAbstain },
    { VoteOption::no, Palette::Tone::voteNo },
    { VoteOption::noWithVeto, Palette::Tone::voteNoWithVeto },
} };

// Builds the QString from the view's data and size, so it does not rely on the label being
// terminated.
QString labelOf(VoteOption option)
{
    const std::string_view label = voteOptionLabel(option);
    return QString::fromLatin1(label.data(), static_cast<qsizetype>(label.size()));
}

// noWithVeto breaks to the return below, so every path returns. A value outside the four cases
// also gets the No with Veto count.
const Amount& countOf(const TallyResult& tally, VoteOption option)
{
    switch (option) {
    case VoteOption::yes:
        return tally.yesCount;
    case VoteOption::abstain:
        return tally.abstainCount;
    case VoteOption::no:
        return tally.noCount;
    case VoteOption::noWithVeto:
        break;
    }
    return tally.noWithVetoCount;
}

} // namespace

// m_chainId is parsed from m_proposalId in the initialiser list, which works because m_proposalId
// is declared before it. The signing step gets a lambda, so it reads the active address when it
// asks for it rather than at construction.
ProposalDetailController::ProposalDetailController(
    Providers& providers, Router& router, QString proposalId, QObject* parent)
    : QObject(parent)
    , m_providers(providers)
    , m_router(router)
    , m_proposalId(std::move(proposalId))
    , m_chainId(proposalIdOf(m_proposalId))
    , m_outcome({}, providers.nodeManager(), providers.txTracker())
    , m_signing(
          providers, router, [this] { return activeAddress(); }, this)
{
    connect(&m_signing, &SigningStep::changed, this, &ProposalDetailController::voteChanged);
    connect(&m_signing, &SigningStep::failed, this, &ProposalDetailController::failed);
    // The address the signing step asks for comes from the active wallet, so a wallet switch is
    // passed on as a change of the vote.
    connect(
        &m_providers.wallets(), &WalletsNotifier::activeWalletChanged, this, &ProposalDetailController::voteChanged);
    // A route id that is no proposal number is never asked for: nothing could be voted on.
    if (m_chainId) {
        // Without a parsed id m_detail stays null, which load() reports as absent: the screen
        // shows not found rather than loading forever.
        m_detail = &m_providers.proposalDetail(m_proposalId);
        // votingOpen, and through it canSubmit, depend on the proposal, so vote bindings must also
        // refresh.
        connect(m_detail, &AsyncNotifierBase::stateChanged, this, [this] {
            Q_EMIT proposalChanged();
            Q_EMIT voteChanged();
        });
        reload();
    }
}

// The checks run in a fixed order: loading wins over an error, and an error wins over a value. A
// finished fetch with an empty value means the chain does not know the proposal.
ProposalDetailController::Load ProposalDetailController::load() const
{
    if (m_detail == nullptr) {
        return Load::absent;
    }
    const auto& state = m_detail->state();
    if (state.isLoading()) {
        return Load::loading;
    }
    if (state.hasError()) {
        return Load::failed;
    }
    return state.value() ? Load::present : Load::absent;
}

bool ProposalDetailController::loading() const
{
    return load() == Load::loading;
}

bool ProposalDetailController::found() const
{
    return load() == Load::present;
}

QString ProposalDetailController::loadError() const
{
    return m_detail != nullptr ? m_detail->state().errorText() : QString();
}

const ProposalItem* ProposalDetailController::proposal() const
{
    if (load() != Load::present) {
        return nullptr;
    }
    return &m_detail->state().value()->proposal;
}

QString ProposalDetailController::title() const
{
    const ProposalItem* shown = proposal();
    return shown != nullptr ? shown->title : QString();
}

QString ProposalDetailController::summary() const
{
    const ProposalItem* shown = proposal();
    return shown != nullptr ? shown->summary : QString();
}

QString ProposalDetailController::chipText() const
{
    const ProposalItem* shown = proposal();
    return shown != nullptr ? statusChipOf(shown->status).text : QString();
}

Palette::Tone ProposalDetailController::chipTone() const
{
    const ProposalItem* shown = proposal();
    return shown != nullptr ? statusChipOf(shown->status).tone : Palette::Tone::proposalOther;
}

QString ProposalDetailController::typeText() const
{
    const ProposalItem* shown = proposal();
    return shown != nullptr ? proposalTypeText(shown->messageType) : QString();
}

QString ProposalDetailController::proposer() const
{
    const ProposalItem* shown = proposal();
    return shown != nullptr ? shortenMiddle(shown->proposer) : QString();
}

QString ProposalDetailController::votingPeriod() const
{
    const ProposalItem* shown = proposal();
    if (shown == nullptr || !shown->votingStartTime || !shown->votingEndTime) {
        return {};
    }
    return votingPeriodText(*shown->votingStartTime, *shown->votingEndTime);
}

// The live tally is used whenever the node supplied one, even after the voting ended.
const TallyResult* ProposalDetailController::shownTally() const
{
    if (load() != Load::present) {
        return nullptr;
    }
    const ProposalDetail& detail = *m_detail->state().value();
    if (detail.liveTally) {
        return &*detail.liveTally;
    }
    // A chain writes the final tally only when the voting ends: until then it holds zeros,
    // which would read as a proposal nobody voted on.
    return detail.proposal.isVotingPeriod() ? nullptr : &detail.proposal.finalTallyResult;
}

// The headings work out as follows. With the voting ended, or nothing shown, the heading is "Tally
// Results". While the voting runs with live counts it is "Current Tally". While it runs without
// them it is "Current Tally unavailable", and tally() then gives no bars.
QString ProposalDetailController::tallyHeading() const
{
    if (load() != Load::present || !m_detail->state().value()->proposal.isVotingPeriod()) {
        return QStringLiteral("Tally Results");
    }
    return m_detail->state().value()->liveTally ? QStringLiteral("Current Tally")
                                                : QStringLiteral("Current Tally unavailable");
}

QVariantList ProposalDetailController::tally() const
{
    const TallyResult* counts = shownTally();
    if (counts == nullptr) {
        return {};
    }
    // The total is computed once for all four bars. With a total of 200 and a Yes count of 50, the
    // Yes bar gets percent 25 and fraction 0.25.
    const Amount total = counts->totalVotes();
    QVariantList bars;
    for (const OptionLook& look : optionLooks) {
        const Amount& count = countOf(*counts, look.option);
        bars.append(QVariantMap { { QStringLiteral("label"), labelOf(look.option) },
            { QStringLiteral("percent"), tallyPercent(count, total) },
            { QStringLiteral("fraction"), tallyFraction(count, total) },
            { QStringLiteral("tone"), QVariant::fromValue(look.tone) } });
    }
    return bars;
}

bool ProposalDetailController::votingOpen() const
{
    const ProposalItem* shown = proposal();
    return shown != nullptr && shown->isVotingPeriod();
}

// The list depends on no state, which is why the property is CONSTANT and the method static.
QVariantList ProposalDetailController::options()
{
    QVariantList options;
    for (const OptionLook& look : optionLooks) {
        options.append(QVariantMap { { QStringLiteral("option"), static_cast<int>(look.option) },
            { QStringLiteral("label"), labelOf(look.option) },
            { QStringLiteral("tone"), QVariant::fromValue(look.tone) } });
    }
    return options;
}

// Gives an empty string when no wallet is active.
QString ProposalDetailController::activeAddress() const
{
    const std::optional<WalletModel>& active = m_providers.wallets().activeWallet();
    return active ? active->address() : QString();
}

bool ProposalDetailController::canSubmit() const
{
    // A vote needs a chosen option, no signing already under way, and a proposal still in its
    // voting period.
    return m_selectedOption != 0 && !m_signing.busy() && votingOpen();
}

void ProposalDetailController::reload()
{
    if (m_detail != nullptr) {
        // Errors from the refresh end in this handler, which only emits proposalChanged so
        // bindings read the notifier's state again.
        startDetached(this, m_detail->refresh(), [this](const std::exception&) { Q_EMIT proposalChanged(); });
    }
}

void ProposalDetailController::select(int option)
{
    // A number that matches none of the four options is ignored: the selection stays as it was and
    // no signal is sent.
    const bool known = std::any_of(optionLooks.begin(), optionLooks.end(),
        [option](const OptionLook& look) { return static_cast<int>(look.option) == option; });
    if (known) {
        m_selectedOption = option;
        Q_EMIT voteChanged();
    }
}

void ProposalDetailController::submit()
{
    // The guard is checked again here because QML can call submit whatever the button's state.
    if (!canSubmit()) {
        return;
    }
    // The vote task is not created here; the signing step gets a callable that makes it.
    m_signing.start([this] { return vote(); });
}

QCoro::Task<> ProposalDetailController::vote()
{
    // The wallet is copied when the vote starts, so a switch while awaiting does not alter the
    // request. Each condition is checked again because state may have changed since submit().
    const std::optional<WalletModel> wallet = m_providers.wallets().activeWallet();
    if (!wallet || m_selectedOption == 0 || !m_chainId) {
        co_return;
    }
    const QPointer<ProposalDetailController> alive(this);
    VoteRequest request { .walletId = wallet->id(),
        .voter = wallet->address(),
        .option = static_cast<VoteOption>(m_selectedOption),
        .proposalId = *m_chainId };
    // The chain gets the parsed number, not the route text.
    QCoro::Task<OperationOutcome> voting = m_providers.vote().vote(std::move(request));
    const OperationOutcome outcome = co_await std::move(voting);
    // If the controller was destroyed while the vote was awaited, nothing is recorded.
    if (!alive) {
        co_return;
    }
    // The verdict is set before the result is shown, so the outcome is complete when the screen
    // switches to it.
    m_outcome.setVerdict(TxOutcome::verdictOf(outcome));
    m_showingResult = true;
    Q_EMIT voteChanged();
}

void ProposalDetailController::retry()
{
    // The provider's result, the verdict, the choice and the result view are all cleared, leaving
    // the screen as it was before the vote.
    m_providers.vote().clearResult();
    m_outcome.setVerdict({});
    m_selectedOption = 0;
    m_showingResult = false;
    Q_EMIT voteChanged();
}

void ProposalDetailController::done()
{
    m_router.back();
}

void ProposalDetailController::back()
{
    m_router.back();
}

} // namespace tesku
