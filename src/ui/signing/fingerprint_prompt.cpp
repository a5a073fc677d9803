/*
 * Waits for a single fingerprint verdict, which either the reader or the user's choice of the PIN
 * can settle first. authenticate shares one promise among itself, the prompt and a detached reader
 * task. answerOnce lets the first verdict finish that promise and ignores any later one.
 */
#include "ui/signing/fingerprint_prompt.h"

#include "async/detached.h"
#include "async/worker.h"
#include "storage/auth_service.h"

#include <QPointer>

namespace tesku {

namespace {

void answerOnce(QPromise<bool>& answer, bool passed)
{
    // The first answer wins: a reader verdict after usePin, or the other way round, is dropped.
    if (!answer.future().isFinished()) {
        answer.addResult(passed);
        answer.finish();
    }
}

// Holds its own share of the answer, so the reader's verdict always lands somewhere, even
// after the prompt has gone.
QCoro::Task<> answerWithReader(AuthService& auth, std::shared_ptr<QPromise<bool>> answer)
{
    QCoro::Task<bool> reading = auth.authenticateBiometric();
    const bool passed = co_await std::move(reading);
    answerOnce(*answer, passed);
}

} // namespace

QCoro::Task<bool> FingerprintPrompt::authenticate(AuthService& auth)
{
    const QPointer<FingerprintPrompt> alive(this);
    auto answer = std::make_shared<QPromise<bool>>();
    answer->start();
    QFuture<bool> answered = answer->future();
    // Storing the promise emits waitingChanged and lets usePin answer false while the reader is
    // still busy.
    setAnswer(answer);
    startDetached(this, answerWithReader(auth, std::move(answer)), logFailure("The fingerprint reader failed"));
    // The wait is on the future, not on the reader task, so usePin can end it while the reader is
    // still running.
    QCoro::Task<bool> waiting = awaitWorker(std::move(answered));
    const bool passed = co_await std::move(waiting);
    // The stored promise is cleared only if the prompt still exists; the reader task keeps its own
    // share either way.
    if (alive) {
        setAnswer(nullptr);
    }
    co_return passed;
}

void FingerprintPrompt::usePin()
{
    // Outside an authentication no promise is stored, so this does nothing.
    if (m_answer) {
        answerOnce(*m_answer, false);
    }
}

void FingerprintPrompt::setAnswer(std::shared_ptr<QPromise<bool>> answer)
{
    m_answer = std::move(answer);
    Q_EMIT waitingChanged();
}

} // namespace tesku
