#pragma once

#include <QCoroTask>

#include <exception>
#include <optional>

namespace tesku::test {

/// Runs `task` to its end on the event loop and returns its result, or rethrows its failure.
/// (Waiting on a task that throws directly would never return.)
template <typename T>
T awaitTask(QCoro::Task<T> task)
{
    std::optional<T> result;
    std::exception_ptr failure;
    auto capture = [&]() -> QCoro::Task<> {
        try {
            result.emplace(co_await std::move(task));
        } catch (...) {
            failure = std::current_exception();
        }
    };
    QCoro::waitFor(capture());
    if (failure) {
        std::rethrow_exception(failure);
    }
    return std::move(*result);
}

} // namespace tesku::test
