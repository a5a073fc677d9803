/*
 * Keeps every started timer in order; `fire` runs one by index, any number of times, unless its
 * context is destroyed.
 */
#include "manual_timers.h"

namespace tesku::testing {

void ManualTimers::start(std::chrono::milliseconds delay, QObject* context, std::function<void()> callback)
{
    m_timers.push_back({ delay, context, std::move(callback) });
}

void ManualTimers::fire(std::size_t index)
{
    const Timer& timer = m_timers.at(index);
    if (timer.context) {
        timer.callback();
    }
}

} // namespace tesku::testing
