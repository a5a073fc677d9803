#pragma once

#include <QVariant>

#include <coroutine>
#include <memory>
#include <optional>

namespace tesku {

/// The result a pushed page closes with, awaited by the coroutine that pushed it. Copies
/// share one result (the coroutine machinery may copy what it awaits). The waiter resumes
/// from the event loop, never inside the navigation that closed the page, so it may navigate
/// again at once.
class PageResult {
public:
    PageResult();

    /// Stores `result` and wakes the waiter. Only the first completion counts.
    void complete(QVariant result) const;

    [[nodiscard]] bool await_ready() const noexcept { return m_state->result.has_value(); }
    void await_suspend(std::coroutine_handle<> waiter) const noexcept { m_state->waiter = waiter; }
    [[nodiscard]] QVariant await_resume() const { return *m_state->result; }

private:
    struct State {
        std::optional<QVariant> result;
        std::coroutine_handle<> waiter;
    };

    std::shared_ptr<State> m_state;
};

} // namespace tesku
