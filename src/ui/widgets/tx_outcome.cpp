/*
 * Turns the outcome of a signed operation into a verdict for a result screen, carries it through
 * the screen's route and back, and shows it to QML. Statuses other than included or failed leave
 * the verdict unconfirmed, and checkAgain() can then ask the active node for the transaction by
 * its hash. A found record is passed to the tracker and replaces the verdict. The `changed` signal
 * covers every property, and `stillUnconfirmed` reports a lookup that found nothing or threw.
 */
#include "ui/widgets/tx_outcome.h"

#include "async/detached.h"
#include "chain/node_manager.h"
#include "state/signed_operation.h"
#include "state/tx_tracker.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

namespace tesku {

TxOutcome::Verdict TxOutcome::verdictOf(const OperationOutcome& outcome)
{
    // With no broadcast result the operation never reached the chain, so the verdict is a failure
    // with the operation's error, or an empty one when there is none.
    if (!outcome.result) {
        Verdict failure;
        failure.error = outcome.error.value_or(QString());
        return failure;
    }
    const BroadcastResult& result = *outcome.result;
    // Only included and failed are final. Any other status, such as unknown, gives success false,
    // unconfirmed true and an empty error.
    const bool decided = result.status == TxStatus::included || result.status == TxStatus::failed;
    return { .success = result.status == TxStatus::included,
        .unconfirmed = !decided,
        .txhash = result.txhash,
        .error = result.status == TxStatus::failed ? result.rawLog : QString() };
}

namespace {

// How a verdict is spelled on its way to a result screen.
const QString successField = QStringLiteral("success");
const QString unconfirmedField = QStringLiteral("unconfirmed");
const QString hashField = QStringLiteral("txhash");
const QString errorField = QStringLiteral("error");

} // namespace

QVariantMap TxOutcome::routeExtra(const Verdict& verdict)
{
    return { { successField, verdict.success }, { unconfirmedField, verdict.unconfirmed },
        { hashField, verdict.txhash }, { errorField, verdict.error } };
}

std::vector<ExtraField> TxOutcome::routeFields()
{
    using Type = ExtraField::Type;
    // Only the success flag is required. The hash, error and unconfirmed flag may be absent, as
    // they are for an operation that never produced a transaction.
    return { ExtraField::needed(successField, Type::flag), ExtraField::optional(hashField),
        ExtraField::optional(errorField), ExtraField::optional(unconfirmedField, Type::flag) };
}

TxOutcome::Verdict TxOutcome::openedWith(const ScreenContext& screen)
{
    return { .success = screen.flag(successField),
        .unconfirmed = screen.flag(unconfirmedField),
        .txhash = screen.text(hashField),
        .error = screen.text(errorField) };
}

TxOutcome::TxOutcome(Verdict verdict, NodeManager& nodes, TxTracker& tracker, QObject* parent)
    : QObject(parent)
    , m_verdict(std::move(verdict))
    , m_nodes(nodes)
    , m_tracker(tracker)
{
}

void TxOutcome::setVerdict(Verdict verdict)
{
    m_verdict = std::move(verdict);
    Q_EMIT changed();
}

void TxOutcome::copyHash() const
{
    QGuiApplication::clipboard()->setText(m_verdict.txhash);
}

void TxOutcome::checkAgain()
{
    // Runs only for an unconfirmed verdict and only when no lookup is already running, so repeated
    // taps start a single lookup.
    if (m_verdict.unconfirmed && !m_checking) {
        // A lookup that throws ends as if nothing was found: checking is cleared and the screen
        // hears that the transaction is still unconfirmed.
        startDetached(this, lookUp(), [this](const std::exception&) {
            setChecking(false);
            Q_EMIT stillUnconfirmed();
        });
    }
}

QCoro::Task<> TxOutcome::lookUp()
{
    // The outcome can be destroyed while the lookup awaits the node. The guard lets the coroutine
    // stop before touching members that no longer exist.
    const QPointer<TxOutcome> alive(this);
    setChecking(true);
    std::optional<BroadcastResult> found;
    // With no active client nothing is asked, and the lookup reports the transaction as still
    // unconfirmed.
    if (const std::shared_ptr<NodeClient> client = m_nodes.client()) {
        QCoro::Task<std::optional<BroadcastResult>> looking = client->getTxByHash(m_verdict.txhash);
        found = co_await std::move(looking);
    }
    if (!alive) {
        co_return;
    }
    // The verdict fields are set without emitting a signal. setChecking(false) below emits the
    // single `changed` that carries both the new verdict and the end of checking.
    if (found) {
        m_tracker.settle(m_verdict.txhash, *found);
        m_verdict.unconfirmed = false;
        m_verdict.success = found->status == TxStatus::included;
        m_verdict.error = found->rawLog;
    }
    setChecking(false);
    if (!found) {
        Q_EMIT stillUnconfirmed();
    }
}

void TxOutcome::setChecking(bool checking)
{
    m_checking = checking;
    Q_EMIT changed();
}

} // namespace tesku
