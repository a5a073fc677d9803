#pragma once

#include "ui/widgets/one_shot_timers.h"

#include <QPointer>

#include <vector>

namespace tesku::testing {

/// One-shot timers that fire only when the test says so.
class ManualTimers final : public OneShotTimers {
public:
    void start(std::chrono::milliseconds delay, QObject* context, std::function<void()> callback) override;

    [[nodiscard]] std::size_t count() const noexcept { return m_timers.size(); }
    [[nodiscard]] std::chrono::milliseconds delay(std::size_t index) const { return m_timers.at(index).delay; }
    /// Runs the timer's callback, as the event loop would: not when its context is gone.
    void fire(std::size_t index);

private:
    struct Timer {
        std::chrono::milliseconds delay;
        QPointer<QObject> context;
        std::function<void()> callback;
    };

    std::vector<Timer> m_timers;
};

} // namespace tesku::testing
