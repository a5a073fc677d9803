#pragma once

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

namespace tesku {

/// Starts one-shot timers. Components take it from outside so that tests fire the timers
/// themselves instead of waiting for them.
class OneShotTimers {
public:
    virtual ~OneShotTimers() = default;

    /// Calls `callback` once, `delay` from now, unless `context` is destroyed before then.
    virtual void start(std::chrono::milliseconds delay, QObject* context, std::function<void()> callback) = 0;
};

/// The event loop's own timers.
class EventLoopTimers final : public OneShotTimers {
public:
    void start(std::chrono::milliseconds delay, QObject* context, std::function<void()> callback) override;
};

/// The timers every component uses unless it is given others.
[[nodiscard]] std::shared_ptr<OneShotTimers> eventLoopTimers();

} // namespace tesku
