/*
 * Runs one signed operation behind a presence check, keeping two flags that the screen reads and
 * that block a second start. start() hands run() to startDetached, with a handler that clears both
 * flags and emits failed with the exception's text. run() sets authenticating, awaits
 * confirmPresence with the step's fingerprint prompt, and then sets executing around the
 * operation. changed fires on every flag write and on every signing-activity change, so QML
 * re-reads otherSigning.
 */
#include "ui/signing/signing_step.h"

#include "async/detached.h"
#include "state/providers.h"
#include "state/signing_activity.h"
#include "ui/signing/confirm_presence.h"

#include <QPointer>

namespace tesku {

SigningStep::SigningStep(Providers& providers, Router& router, Signer signer, QObject* parent)
    : QObject(parent)
    , m_providers(providers)
    , m_router(router)
    , m_signer(std::move(signer))
{
    connect(&m_providers.signingActivity(), &SigningActivity::changed, this, &SigningStep::changed);
}

bool SigningStep::otherSigning() const
{
    const QString signer = m_signer();
    // Never true while this step is executing, and never for an empty signer (no active wallet).
    return !m_executing && !signer.isEmpty() && m_providers.signingActivity().isSigning(signer);
}

void SigningStep::start(Operation operation)
{
    if (busy()) {
        return;
    }
    startDetached(this, run(std::move(operation)), [this](const std::exception& failure) {
        setAuthenticating(false);
        setExecuting(false);
        Q_EMIT failed(QStringLiteral("Could not read the keyring: ") + QString::fromUtf8(failure.what()));
    });
}

QCoro::Task<> SigningStep::run(Operation operation)
{
    // The step may be destroyed while a co_await is suspended, so no member is touched after
    // resuming unless the pointer is still set.
    const QPointer<SigningStep> alive(this);
    setAuthenticating(true);
    QCoro::Task<bool> confirming
        = confirmPresence(*m_providers.secureStorage(), m_providers.authService(), m_router, &m_fingerprint);
    const bool confirmed = co_await std::move(confirming);
    if (!alive) {
        co_return;
    }
    setAuthenticating(false);
    if (!confirmed) {
        co_return;
    }
    setExecuting(true);
    QCoro::Task<> running = operation();
    co_await std::move(running);
    // The operation may outlive the step, so the flag is cleared only if the step still exists.
    if (alive) {
        setExecuting(false);
    }
}

void SigningStep::setAuthenticating(bool authenticating)
{
    m_authenticating = authenticating;
    Q_EMIT changed();
}

void SigningStep::setExecuting(bool executing)
{
    m_executing = executing;
    Q_EMIT changed();
}

} // namespace tesku
