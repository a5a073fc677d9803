#pragma once

#include <QTimer>

#include <qcoro/qcorotask.h>

#include <coroutine>
#include <deque>
#include <utility>

namespace tesku {

/// Lets one coroutine at a time through a section whose steps wait (a PIN check reads, hashes
/// and writes), so two runs never interleave; the others wait their turn in order of arrival.
/// For the event loop's thread only.
class OneAtATime {
public:
    /// The right to run the section; leaving passes it to the next in line.
    class Turn {
    public:
        explicit Turn(OneAtATime& section) noexcept
            : m_section(&section)
        {
        }
        Turn(Turn&& other) noexcept
            : m_section(std::exchange(other.m_section, nullptr))
        {
        }
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;
        Turn& operator=(Turn&&) = delete;
        ~Turn()
        {
            if (m_section != nullptr) {
                m_section->leave();
            }
        }

    private:
        OneAtATime* m_section;
    };

    OneAtATime() = default;
    OneAtATime(const OneAtATime&) = delete;
    OneAtATime& operator=(const OneAtATime&) = delete;

    /// Waits until no other turn is held, then holds it until the returned Turn goes.
    [[nodiscard]] QCoro::Task<Turn> enter()
    {
        if (m_held) {
            co_await Queued { *this };
        }
        m_held = true;
        co_return Turn(*this);
    }

private:
    struct Queued {
        OneAtATime& section;
        [[nodiscard]] bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiter) { section.m_waiting.push_back(waiter); }
        void await_resume() const noexcept { }
    };

    void leave()
    {
        if (m_waiting.empty()) {
            m_held = false;
            return;
        }
        // The turn passes straight on, so no newcomer slips in between. The next one resumes
        // from the event loop, not inside the frame of the coroutine that is leaving.
        const std::coroutine_handle<> next = m_waiting.front();
        m_waiting.pop_front();
        QTimer::singleShot(0, [next] { next.resume(); });
    }

    bool m_held = false;
    std::deque<std::coroutine_handle<>> m_waiting;
};

} // namespace tesku
