#pragma once

#include "ui/signing/signing_step.h"
#include "ui/widgets/theme.h"
#include "ui/widgets/tx_outcome.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <cstdint>
#include <optional>

namespace tesku {

class Providers;
class ProposalDetailNotifier;
class Router;
struct ProposalItem;
struct TallyResult;

/// One proposal: what it is, how the votes stand, and the owner's vote on it with the
/// chain's verdict shown in place.
class ProposalDetailController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes each screen's controller")
    /// @brief The proof of presence and the signing that end the screen.
    Q_PROPERTY(tesku::SigningStep* signing READ signing CONSTANT)
    /// @brief The id the route names, as it came.
    Q_PROPERTY(QString proposalId READ proposalId CONSTANT)
    /// @brief True while the proposal is fetched and nothing of it is on show yet.
    Q_PROPERTY(bool loading READ loading NOTIFY proposalChanged)
    /// @brief Why the proposal could not be fetched; empty unless the fetch failed.
    Q_PROPERTY(QString loadError READ loadError NOTIFY proposalChanged)
    /// @brief True when the proposal is on show; false while loading, after a failure, and
    /// for a proposal the chain does not know.
    Q_PROPERTY(bool found READ found NOTIFY proposalChanged)
    Q_PROPERTY(QString title READ title NOTIFY proposalChanged)
    Q_PROPERTY(QString summary READ summary NOTIFY proposalChanged)
    Q_PROPERTY(QString chipText READ chipText NOTIFY proposalChanged)
    Q_PROPERTY(tesku::Palette::Tone chipTone READ chipTone NOTIFY proposalChanged)
    /// @brief The type of its first message, its words apart; empty when it has none.
    Q_PROPERTY(QString typeText READ typeText NOTIFY proposalChanged)
    /// @brief The proposer, shortened when long; empty when unknown.
    Q_PROPERTY(QString proposer READ proposer NOTIFY proposalChanged)
    /// @brief Start and end of the voting; empty unless both are known.
    Q_PROPERTY(QString votingPeriod READ votingPeriod NOTIFY proposalChanged)
    /// @brief "Current Tally" while the votes are counted live ("Current Tally unavailable" when
    /// the node could not tell the counts), "Tally Results" once the voting ended.
    Q_PROPERTY(QString tallyHeading READ tallyHeading NOTIFY proposalChanged)
    /// @brief The four bars, Yes, Abstain, No, No with Veto: {label, percent, fraction, tone};
    /// none while the voting runs and its live counts are unknown.
    Q_PROPERTY(QVariantList tally READ tally NOTIFY proposalChanged)
    /// @brief Whether the proposal is in its voting period.
    Q_PROPERTY(bool votingOpen READ votingOpen NOTIFY proposalChanged)
    /// @brief The vote options: {option, label, tone}, option being the chain's number.
    Q_PROPERTY(QVariantList options READ options CONSTANT)
    /// @brief The chosen option's number; 0 while none is chosen.
    Q_PROPERTY(int selectedOption READ selectedOption NOTIFY voteChanged)
    /// @brief Whether "Submit Vote" can be pressed.
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY voteChanged)
    /// @brief True once a vote ended: the outcome replaces the proposal.
    Q_PROPERTY(bool showingResult READ showingResult NOTIFY voteChanged)
    Q_PROPERTY(tesku::TxOutcome* outcome READ outcome CONSTANT)

public:
    /// `providers` and `router` must outlive the controller. Fetches the proposal at once.
    ProposalDetailController(Providers& providers, Router& router, QString proposalId, QObject* parent = nullptr);

    [[nodiscard]] SigningStep* signing() noexcept { return &m_signing; }

    [[nodiscard]] const QString& proposalId() const noexcept { return m_proposalId; }
    [[nodiscard]] bool loading() const;
    [[nodiscard]] QString loadError() const;
    [[nodiscard]] bool found() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString summary() const;
    [[nodiscard]] QString chipText() const;
    [[nodiscard]] Palette::Tone chipTone() const;
    [[nodiscard]] QString typeText() const;
    [[nodiscard]] QString proposer() const;
    [[nodiscard]] QString votingPeriod() const;
    [[nodiscard]] QString tallyHeading() const;
    [[nodiscard]] QVariantList tally() const;
    [[nodiscard]] bool votingOpen() const;
    [[nodiscard]] static QVariantList options();
    [[nodiscard]] int selectedOption() const noexcept { return m_selectedOption; }
    [[nodiscard]] bool canSubmit() const;
    [[nodiscard]] bool showingResult() const noexcept { return m_showingResult; }
    [[nodiscard]] TxOutcome* outcome() noexcept { return &m_outcome; }

    /// Fetches the proposal again ("Retry" after a failed load).
    Q_INVOKABLE void reload();
    /// Chooses the option with the chain's number `option`, replacing any earlier choice.
    Q_INVOKABLE void select(int option);
    /// "Submit Vote": the owner proves presence, then the vote goes out.
    Q_INVOKABLE void submit();
    /// Back to the proposal with nothing chosen, after a failed vote.
    Q_INVOKABLE void retry();
    /// Leaves the outcome for the list.
    Q_INVOKABLE void done();
    Q_INVOKABLE void back();

Q_SIGNALS:
    void proposalChanged();
    void voteChanged();
    /// @brief The owner's presence could not be checked; `message` says why.
    void failed(const QString& message);

private:
    enum class Load { loading, failed, absent, present };

    [[nodiscard]] Load load() const;
    [[nodiscard]] const ProposalItem* proposal() const;
    [[nodiscard]] const TallyResult* shownTally() const;
    [[nodiscard]] QCoro::Task<> vote();
    [[nodiscard]] QString activeAddress() const;

    Providers& m_providers;
    Router& m_router;
    QString m_proposalId;
    /// The id as the chain numbers it; nothing for a route id that is no such number.
    std::optional<std::uint64_t> m_chainId;
    ProposalDetailNotifier* m_detail = nullptr;
    TxOutcome m_outcome;
    int m_selectedOption = 0;
    bool m_showingResult = false;
    SigningStep m_signing;
};

} // namespace tesku
