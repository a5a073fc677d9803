#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace tesku::testing {

/// Turns the event loop once more after each test, once its objects are gone: coroutines they
/// woke as they died (a page's pusher when the router goes) resume from the loop, and run to
/// their end here instead of being left suspended when the process exits. Ends the shared
/// worker threads with the run.
class EventLoopDrain final : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo& /*info*/) override
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }

    /// Joins the shared pool's threads before the exit handlers run, as the wallet's own main
    /// does: a worker still alive then frees its per-thread crypto state after the crypto
    /// library has torn it down.
    void OnTestProgramEnd(const ::testing::UnitTest& /*test*/) override
    {
        QThreadPool::globalInstance()->waitForDone();
    }
};

} // namespace tesku::testing
