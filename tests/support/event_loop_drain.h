#pragma once

#include <QCoreApplication>
#include <QEventLoop>

#include <gtest/gtest.h>

namespace tesku::testing {

/// Turns the event loop once more after each test, once its objects are gone: coroutines they
/// woke as they died (a page's pusher when the router goes) resume from the loop, and run to
/// their end here instead of being left suspended when the process exits.
class EventLoopDrain final : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo& /*info*/) override
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
};

} // namespace tesku::testing
