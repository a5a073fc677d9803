/*
 * Runs one-shot timers on Qt's event loop; eventLoopTimers() creates one shared instance on its
 * first call and returns it after that.
 */
#include "ui/widgets/one_shot_timers.h"

#include <QTimer>

namespace tesku {

void EventLoopTimers::start(std::chrono::milliseconds delay, QObject* context, std::function<void()> callback)
{
    QTimer::singleShot(delay, context, std::move(callback));
}

std::shared_ptr<OneShotTimers> eventLoopTimers()
{
    static const auto timers = std::make_shared<EventLoopTimers>();
    return timers;
}

} // namespace tesku
