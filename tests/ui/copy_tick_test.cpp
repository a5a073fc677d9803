/*
 * Tests the copy control: copy() puts the text on the application clipboard, raises copied() and
 * schedules one two-second timer on the shared ManualTimers, and firing that timer lowers the flag
 * again. The fixture passes the control its timers, so each test fires them by index instead of
 * waiting.
 */
#include "manual_timers.h"
#include "ui/widgets/copy_tick.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tesku {
namespace {

using namespace std::chrono_literals;

class CopyTickTest : public ::testing::Test {
protected:
    std::shared_ptr<testing::ManualTimers> timers = std::make_shared<testing::ManualTimers>();
    CopyTick tick { timers };
};

TEST_F(CopyTickTest, CopiesAndTicksForTwoSeconds)
{
    QSignalSpy changes(&tick, &CopyTick::copiedChanged);
    EXPECT_FALSE(tick.copied());

    tick.copy(QStringLiteral("ABCDEF0123"));

    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("ABCDEF0123"));
    EXPECT_TRUE(tick.copied());
    ASSERT_EQ(timers->count(), 1U);
    EXPECT_EQ(timers->delay(0), 2s);

    timers->fire(0);
    EXPECT_FALSE(tick.copied());
    EXPECT_EQ(changes.count(), 2);
    // The clipboard is left as it is.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("ABCDEF0123"));
}

TEST_F(CopyTickTest, ASecondTapDoesNotProlongTheTick)
{
    tick.copy(QStringLiteral("first"));
    // Each copy schedules its own timer. Firing the first one already clears the flag, so a second
    // copy does not restart the two seconds, and the later timer changes nothing.
    tick.copy(QStringLiteral("second"));
    ASSERT_EQ(timers->count(), 2U);
    EXPECT_TRUE(tick.copied());

    timers->fire(0);
    EXPECT_FALSE(tick.copied());
    timers->fire(1);
    EXPECT_FALSE(tick.copied());
}

} // namespace
} // namespace tesku
