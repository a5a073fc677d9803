#pragma once

#include <QObject>
#include <QPointer>
#include <QtGlobal>

#include <QCoroTask>

#include <exception>
#include <functional>

namespace tesku {

/// What a started task does with its failure: shows it, publishes it, or logs it. Never
/// empty: a task that nobody awaits has nobody else to tell.
using FailureHandler = std::function<void(const std::exception& failure)>;

/// Lets `task` run to its end on the event loop without anyone waiting for it. A failure goes
/// to `onFailure`, but only while `owner` lives: the handler usually touches its owner, which
/// may have gone meanwhile (a screen closed while its work was still running).
inline void startDetached(const QObject* owner, QCoro::Task<> task, FailureHandler onFailure)
{
    // Parameters of a coroutine are copied into its frame, which lives until the coroutine
    // ends (the returned task's destructor only lets go of it).
    [](QPointer<const QObject> alive, QCoro::Task<> detached, FailureHandler handler) -> QCoro::Task<> {
        try {
            co_await std::move(detached);
        } catch (const std::exception& failure) {
            if (alive) {
                handler(failure);
            }
        }
    }(QPointer<const QObject>(owner), std::move(task), std::move(onFailure));
}

/// For work whose outcome nobody waits for, such as a background save: logs that `what`
/// failed and why. The messages of our stores and nodes carry no secrets.
[[nodiscard]] inline FailureHandler logFailure(const char* what)
{
    return [what](const std::exception& failure) { qWarning("%s: %s", what, failure.what()); };
}

} // namespace tesku
