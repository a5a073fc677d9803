#pragma once

#include <QException>
#include <QFuture>
#include <QFutureWatcher>
#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>
#include <type_traits>

namespace tesku {

/// The result of a finished worker future. QtConcurrent wraps an exception it does not know
/// (our Error) in QUnhandledException; this rethrows the original, so callers catch what the
/// worker threw.
template <typename T> T finishedResult(QFuture<T>& future)
{
    try {
        if constexpr (std::is_copy_constructible_v<T>) {
            return future.result();
        } else {
            // A move-only result (a secret) leaves the future, so no copy of it stays there.
            return future.takeResult();
        }
    } catch (const QUnhandledException& wrapped) {
        if (wrapped.exception()) {
            std::rethrow_exception(wrapped.exception());
        }
        throw;
    }
}

/// Awaits a worker's future for at most `bound` (-1: without a bound): std::nullopt when it has
/// not finished by then (the worker itself goes on; the caller cancels it by its own means).
template <typename T>
QCoro::Task<std::optional<T>> awaitWorkerWithin(QFuture<T> future, std::chrono::milliseconds bound)
{
    if (!future.isFinished()) {
        QFutureWatcher<T> watcher;
        // The watcher reports a future that finishes before the wait begins through the event
        // loop too, so no finish is missed between the check above and the wait below.
        watcher.setFuture(future);
        const auto finished = co_await qCoro(&watcher, &QFutureWatcher<T>::finished, bound);
        if (!finished && !future.isFinished()) {
            co_return std::nullopt;
        }
    }
    co_return finishedResult(future);
}

/// Awaits a worker's future without blocking the event loop and returns its result.
template <typename T> QCoro::Task<T> awaitWorker(QFuture<T> future)
{
    co_return *co_await awaitWorkerWithin(std::move(future), std::chrono::milliseconds(-1));
}

} // namespace tesku
