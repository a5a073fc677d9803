/*
 * Checks that a secret string is neither copyable nor built implicitly, holds its text with a
 * terminating zero, and wipes every buffer it gives up. A wipe recorder from the test helpers
 * tracks released buffers and whether each was zeroed before release. Each test creates the
 * recorder at the point from which releases should be counted.
 */
#include "core/crypto/secret_string.h"

#include "wipe_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <type_traits>

namespace tesku {
namespace {

// Both checks run at compile time.
static_assert(!std::is_copy_constructible_v<SecretString> && !std::is_copy_assignable_v<SecretString>,
    "a secret is never copied by accident");
static_assert(!std::is_convertible_v<std::string_view, SecretString>, "a secret is only ever made on purpose");

constexpr std::string_view phrase
    = "zebra quantum walnut galaxy orchid velvet summit harbor lantern fossil cactus meadow";

TEST(SecretString, HoldsItsTextAndWipesItsBufferWhenItGoes)
{
    const testing::WipeRecorder wipes;
    {
        const SecretString secret(phrase);
        EXPECT_EQ(secret.view(), phrase);
        EXPECT_EQ(secret.cStr(), std::string(phrase)) << "zero-terminated for C APIs";
        EXPECT_EQ(wipes.releases().size(), 0U);
    }
    // One buffer is released: the text length plus one for the terminating zero.
    EXPECT_EQ(wipes.releasedOfSize(phrase.size() + 1), 1U);
    EXPECT_TRUE(wipes.allWiped());
}

TEST(SecretString, GrowingWipesEveryBufferItLeaves)
{
    const testing::WipeRecorder wipes;
    {
        SecretString secret;
        for (std::string_view rest = phrase; !rest.empty();) {
            // Takes each word with its following blank. On the last word find gives npos, and min
            // turns that into the rest of the text.
            const std::size_t blank = std::min(rest.find(' '), rest.size() - 1);
            secret.append(rest.substr(0, blank + 1));
            rest.remove_prefix(blank + 1);
        }
        // The argument views the string's own buffer, which growth may replace before the bytes
        // are copied.
        secret.append(secret.view());
        EXPECT_EQ(secret.view(), std::string(phrase) + std::string(phrase)) << "a view of itself is appended whole";
        EXPECT_GE(wipes.releases().size(), 3U) << "the buffers outgrown so far";
    }
    EXPECT_TRUE(wipes.allWiped());
}

TEST(SecretString, MovesLeaveTheSourceEmptyAndWipeWhatTheTargetHeld)
{
    SecretString source(phrase);
    SecretString target = std::move(source);
    // NOLINTBEGIN(bugprone-use-after-move): the moved-from state is the subject
    EXPECT_TRUE(source.empty());
    EXPECT_EQ(source.view(), "");
    EXPECT_EQ(source.cStr(), std::string());
    // NOLINTEND(bugprone-use-after-move)
    EXPECT_EQ(target.view(), phrase);

    SecretString older("older text");
    // The recorder is created after the first move, so only releases caused by the assignment are
    // counted.
    const testing::WipeRecorder wipes;
    older = std::move(target);
    // The assignment releases the old buffer of older, 10 + 1 bytes, wiped.
    EXPECT_EQ(wipes.releasedOfSize(std::string_view("older text").size() + 1), 1U);
    EXPECT_TRUE(wipes.allWiped());
    EXPECT_EQ(older.view(), phrase);
    EXPECT_TRUE(target.empty()); // NOLINT(bugprone-use-after-move): the moved-from state is the subject
}

} // namespace
} // namespace tesku
