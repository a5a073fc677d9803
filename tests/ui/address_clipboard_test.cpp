/*
 * Tests AddressClipboard over manual timers. Each copy puts its text on the application clipboard
 * and starts a 60-second timer of its own. Firing a timer empties the clipboard whatever it holds
 * by then.
 */
#include "manual_timers.h"
#include "ui/widgets/address_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace tesku {
namespace {

using namespace std::chrono_literals;

const QString copiedAddress = QStringLiteral("tesku13dzj0wfdf74qzr6stg0h6cs4mz3ejqwfcf3vhp");

class AddressClipboardTest : public ::testing::Test {
protected:
    std::shared_ptr<testing::ManualTimers> timers = std::make_shared<testing::ManualTimers>();
    // Declared after timers, so that it is built with the same ManualTimers the tests inspect and
    // fire.
    AddressClipboard clipboard { timers };
};

TEST_F(AddressClipboardTest, CopiesTheAddressAndEmptiesTheClipboardAMinuteLater)
{
    clipboard.copy(copiedAddress);

    EXPECT_EQ(QGuiApplication::clipboard()->text(), copiedAddress);
    ASSERT_EQ(timers->count(), 1U);
    // The first timer's delay is one minute.
    EXPECT_EQ(timers->delay(0), 60s);

    timers->fire(0);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
}

TEST_F(AddressClipboardTest, EmptiesTheClipboardEvenWhenSomethingElseWasCopiedSince)
{
    clipboard.copy(copiedAddress);
    QGuiApplication::clipboard()->setText(QStringLiteral("something else"));

    // Even text copied from elsewhere is cleared when the timer fires.
    timers->fire(0);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
}

TEST_F(AddressClipboardTest, EveryCopyStartsATimerOfItsOwn)
{
    clipboard.copy(copiedAddress);
    clipboard.copy(QStringLiteral("teskuvaloper1second"));

    ASSERT_EQ(timers->count(), 2U);
    EXPECT_EQ(timers->delay(1), 60s);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("teskuvaloper1second"));
    // Firing only the first timer already empties the clipboard that holds the second copy.
    timers->fire(0);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
}

} // namespace
} // namespace tesku
