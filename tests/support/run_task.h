#pragma once

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>
#include <type_traits>

namespace tesku::testing {

namespace detail {

template <typename T> struct Captured {
    std::optional<T> value;
    std::exception_ptr failure;
};
template <> struct Captured<void> {
    std::exception_ptr failure;
};

template <typename T> QCoro::Task<Captured<T>> capture(QCoro::Task<T> task)
{
    Captured<T> captured;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
        } else {
            captured.value.emplace(co_await std::move(task));
        }
    } catch (...) {
        captured.failure = std::current_exception();
    }
    co_return captured;
}

} // namespace detail

/// Runs `task` to its end on a local event loop and returns its result, or rethrows its
/// failure. QCoro::waitFor alone never returns when the task throws. Tests only: product code
/// never runs a nested event loop.
template <typename T> T runTask(QCoro::Task<T> task)
{
    auto captured = QCoro::waitFor(detail::capture(std::move(task)));
    if (captured.failure) {
        std::rethrow_exception(captured.failure);
    }
    if constexpr (!std::is_void_v<T>) {
        return std::move(*captured.value);
    }
}

} // namespace tesku::testing
