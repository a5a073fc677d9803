/*
 * Tests the PIN screen's controller over in-memory stores, the app's real router, manual timers
 * and a clock that moves 100 ms on every read. SetUp imports one wallet, creates rightPin and goes
 * to /auth/pin, and each test builds its controller afterwards in the mode under test. type feeds
 * digits the way the field reports them and waits for the check to finish. Tests move time by
 * adding to m_now and fire the scheduled ticks by index. The cases cover digit filtering,
 * unlocking, the countdown of attempts, cooldown, wipe, keyring errors, the change flow, refused
 * input while busy and the presence check.
 */
#include "state/wallets_notifier.h"
#include "storage/auth_service.h"
#include "storage/secure_storage_service.h"
#include "ui/app/app_routes.h"
#include "ui/auth/pin_entry_controller.h"
#include "ui/signing/confirm_presence.h"
#include "ui/signing/fingerprint_prompt.h"

#include "state/providers.h"
#include "ui/nav/router.h"

#include "in_memory_providers.h"
#include "manual_timers.h"
#include "wait_until.h"

#include <gtest/gtest.h>

namespace tesku::testing {
namespace {

const QString rightPin = QStringLiteral("246813");
const QString wrongPin = QStringLiteral("111111");

/// Pushes `path` and keeps what its page closes with. A named coroutine, not a lambda: its
/// parameters live in its frame, a lambda's captures would die with the lambda.
QCoro::Task<> pushAndKeep(Router& router, QString path, std::optional<QVariant>& closedWith)
{
    // The push completes with the value the page closes with, stored once the page is gone.
    closedWith = co_await router.push(std::move(path));
}

/// Runs the confirmation rule and keeps its answer.
QCoro::Task<> confirmAndKeep(
    SecureStorageService& storage, AuthService& auth, Router& router, std::optional<bool>& confirmed)
{
    // The prompt lives in the coroutine frame for as long as confirmPresence is awaited.
    FingerprintPrompt fingerprint;
    confirmed = co_await confirmPresence(storage, auth, router, &fingerprint);
}

/// The PIN screen's logic over in-memory stores (the stores are not the subject here), a
/// clock that moves 100 ms whenever it is read, and the real router.
class PinEntryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every clock read adds 100 ms, so time moves even where a test does not move it; tests
        // add whole seconds on top.
        ProvidersConfig config = m_stores.config([this] {
            m_now = m_now.addMSecs(100);
            return m_now;
        });
        m_providers = std::make_unique<Providers>(std::move(config));
        // One wallet exists, so the wipe test can see the list emptied.
        runTask(m_providers->wallets().importWallet(QStringLiteral("Main"),
            SecretString("abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon "
                         "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon "
                         "abandon art")));
        runTask(auth().createPin(rightPin));
        m_router.go(QStringLiteral("/auth/pin"));
    }

    AuthService& auth() { return m_providers->authService(); }

    std::unique_ptr<PinEntryController> controller(PinMode mode)
    {
        // The controller shares m_timers, so tests can count the ticks it schedules and fire them.
        return std::make_unique<PinEntryController>(
            mode, auth(), *m_providers->secureStorage(), m_providers->wallets(), m_router, m_timers);
    }

    /// Types `digits` one by one, as the field reports them, and waits for the check.
    static void type(PinEntryController& pin, const QString& digits)
    {
        // Reports growing prefixes, for example "2", "24" up to "246813"; the full six digits are
        // what start the check.
        for (qsizetype length = 1; length <= digits.size(); ++length) {
            pin.edit(digits.left(length));
        }
        // A failed ASSERT only leaves this helper, not the calling test.
        ASSERT_TRUE(waitUntil([&] { return !pin.busy(); }));
    }

    QDateTime m_now = QDateTime::currentDateTime();
    std::shared_ptr<ManualTimers> m_timers = std::make_shared<ManualTimers>();
    InMemoryProviders m_stores;
    // Declared after m_stores, so the reference binds to an existing member; through it, tests
    // change how the scripted biometrics answer.
    std::shared_ptr<ScriptedBiometrics>& m_biometrics = m_stores.biometrics;
    std::unique_ptr<Providers> m_providers;
    Router m_router { appRouteTable() };
};

TEST_F(PinEntryTest, TheFieldTakesOnlyDigitsAndAtMostSix)
{
    auto pin = controller(PinMode::login);
    // Non-digits are dropped: "12a" keeps "12".
    pin->edit(QStringLiteral("12a"));
    EXPECT_EQ(pin->pin(), QStringLiteral("12"));
    pin->edit(QStringLiteral("12ab"));
    EXPECT_EQ(pin->pin(), QStringLiteral("12")) << "a letter changes nothing";
    pin->edit(QStringLiteral(" 9 8-7\n"));
    EXPECT_EQ(pin->pin(), QStringLiteral("987")) << "pasted text keeps its digits";
    EXPECT_EQ(pin->title(), QStringLiteral("Enter PIN"));
    // A login screen offers no way back.
    EXPECT_FALSE(pin->canGoBack());
}

TEST_F(PinEntryTest, TheRightPinUnlocksToHome)
{
    auto pin = controller(PinMode::login);
    type(*pin, rightPin);
    EXPECT_EQ(m_router.currentPath(), QStringLiteral("/home"));
    // Unlocking leaves home alone on the stack.
    EXPECT_EQ(m_router.depth(), 1);
}

TEST_F(PinEntryTest, AWrongPinEmptiesTheFieldAndCountsDown)
{
    auto pin = controller(PinMode::login);
    type(*pin, wrongPin);
    // One failure leaves 4 of the maxFailedAttempts tries, and the field is emptied for the next
    // entry.
    EXPECT_EQ(pin->error(), QStringLiteral("Wrong PIN. 4 attempts remaining."));
    EXPECT_TRUE(pin->pin().isEmpty());
    EXPECT_EQ(m_router.currentPath(), QStringLiteral("/auth/pin"));

    pin->edit(QStringLiteral("1"));
    EXPECT_TRUE(pin->error().isEmpty()) << "typing clears the error";
}

TEST_F(PinEntryTest, TheFifthWrongPinStartsTheCooldownWhenTheWipeIsOff)
{
    // With the wipe off, running out of attempts leads to a cooldown instead of a wipe.
    runTask(m_providers->secureStorage()->setWipeOnFailedAttempts(false));
    auto pin = controller(PinMode::login);
    // Stops one short of the limit, leaving a single attempt.
    for (int attempt = 1; attempt < AuthService::maxFailedAttempts; ++attempt) {
        type(*pin, wrongPin);
    }
    EXPECT_EQ(pin->error(), QStringLiteral("Wrong PIN. 1 attempts remaining.")) << "no singular";
    type(*pin, wrongPin);
    EXPECT_EQ(pin->error(), QStringLiteral("Too many attempts. Wait 29s."));

    // Ten more seconds drop the wait from 29s to 19s, so the shown time is measured from the
    // clock.
    m_now = m_now.addSecs(10);
    type(*pin, rightPin);
    EXPECT_EQ(pin->error(), QStringLiteral("Too many attempts. Wait 19s.")) << "even the right PIN waits";
    EXPECT_EQ(m_router.currentPath(), QStringLiteral("/auth/pin"));
}

TEST_F(PinEntryTest, TheCooldownCountsDownEachSecondAndItsLineClearsWhenItEnds)
{
    runTask(m_providers->secureStorage()->setWipeOnFailedAttempts(false));
    auto pin = controller(PinMode::login);
    for (int attempt = 0; attempt < AuthService::maxFailedAttempts; ++attempt) {
        type(*pin, wrongPin);
    }
    // The cooldown schedules exactly one tick, one second ahead.
    ASSERT_EQ(m_timers->count(), 1U);
    EXPECT_EQ(m_timers->delay(0), std::chrono::seconds(1));

    m_now = m_now.addSecs(1);
    m_timers->fire(0);
    EXPECT_EQ(pin->error(), QStringLiteral("Too many attempts. Wait 28s."));
    type(*pin, wrongPin);
    // The second timer is the next tick scheduled by the one just fired; the wrong PIN added none.
    EXPECT_EQ(m_timers->count(), 2U) << "a failure during the countdown starts no second one";

    // Once the whole cooldown has passed, tick 1 clears the line and schedules nothing more.
    m_now = m_now.addSecs(AuthService::cooldownSeconds);
    m_timers->fire(1);
    EXPECT_TRUE(pin->error().isEmpty()) << "the wait is over";
    EXPECT_EQ(m_timers->count(), 2U) << "and so is the countdown";
}

TEST_F(PinEntryTest, TypingDuringTheCooldownEndsItsCountdownLine)
{
    runTask(m_providers->secureStorage()->setWipeOnFailedAttempts(false));
    auto pin = controller(PinMode::login);
    for (int attempt = 0; attempt < AuthService::maxFailedAttempts; ++attempt) {
        type(*pin, wrongPin);
    }
    // Typing clears the countdown line; the pending tick then fires without restoring it or
    // scheduling another.
    pin->edit(QStringLiteral("1"));
    m_timers->fire(0);
    EXPECT_TRUE(pin->error().isEmpty()) << "a tick never brings back a line the user typed over";
    EXPECT_EQ(m_timers->count(), 1U);
}

TEST_F(PinEntryTest, TheFifthWrongPinWipesAndLeadsToOnboarding)
{
    for (const PinMode mode : { PinMode::login, PinMode::change }) {
        // SetUp runs again for each mode, giving fresh providers with a wallet, the PIN and the
        // starting route.
        SetUp();
        auto pin = controller(mode);
        for (int attempt = 0; attempt < AuthService::maxFailedAttempts; ++attempt) {
            type(*pin, wrongPin);
        }
        // The wipe is on by default here, so the final failure wipes the data and opens
        // onboarding.
        EXPECT_EQ(m_router.currentPath(), QStringLiteral("/onboarding/create"));
        EXPECT_TRUE(m_providers->wallets().wallets().empty()) << "the list is loaded again after the wipe";
    }
}

TEST_F(PinEntryTest, AKeyringThatCannotBeReadIsSaidAndTheNextPinIsTaken)
{
    auto pin = controller(PinMode::login);
    // While the keyring cannot be read, even the right PIN only yields an error; the same
    // controller unlocks once it is reachable.
    m_stores.secrets->setUnreachable(true);
    type(*pin, rightPin);
    EXPECT_TRUE(pin->error().startsWith(QStringLiteral("Could not read the keyring: "))) << pin->error().toStdString();
    EXPECT_TRUE(pin->pin().isEmpty());
    EXPECT_EQ(m_router.currentPath(), QStringLiteral("/auth/pin"));

    m_stores.secrets->setUnreachable(false);
    type(*pin, rightPin);
    EXPECT_EQ(m_router.currentPath(), QStringLiteral("/home"));
}

TEST_F(PinEntryTest, ChangingThePinTakesTheCurrentThenTheNewOneTwice)
{
    m_router.go(QStringLiteral("/settings/security"));
    std::optional<QVariant> closedWith;
    // The task is kept so its frame, and its wait on the page, lasts until the page closes.
    auto settings = pushAndKeep(m_router, QStringLiteral("/auth/pin-change"), closedWith);
    auto pin = controller(PinMode::change);
    EXPECT_EQ(pin->title(), QStringLiteral("Enter Current PIN"));
    type(*pin, wrongPin);
    EXPECT_EQ(pin->error(), QStringLiteral("Wrong PIN. 4 attempts remaining."));
    EXPECT_EQ(pin->title(), QStringLiteral("Enter Current PIN"));

    type(*pin, rightPin);
    EXPECT_EQ(pin->title(), QStringLiteral("Enter New PIN"));
    EXPECT_TRUE(pin->pin().isEmpty());
    EXPECT_TRUE(pin->error().isEmpty());
    // Passing the current PIN does not close the page yet.
    EXPECT_FALSE(closedWith) << "the new PIN is still to come";

    const QString newPin = QStringLiteral("975310");
    type(*pin, newPin);
    EXPECT_EQ(pin->title(), QStringLiteral("Confirm New PIN"));
    EXPECT_TRUE(pin->pin().isEmpty());
    type(*pin, QStringLiteral("975311"));
    EXPECT_EQ(pin->error(), QStringLiteral("PINs do not match. Try again."));
    EXPECT_EQ(pin->title(), QStringLiteral("Enter New PIN")) << "the new PIN is asked for again";
    EXPECT_FALSE(closedWith);
    // A mismatch leaves the old PIN in place.
    EXPECT_TRUE(runTask(auth().verifyPin(rightPin))) << "a mismatch changes nothing";

    type(*pin, newPin);
    type(*pin, newPin);
    ASSERT_TRUE(waitUntil([&] { return closedWith.has_value(); }));
    EXPECT_EQ(*closedWith, QVariant(true));
    EXPECT_FALSE(runTask(auth().verifyPin(rightPin)));
    EXPECT_TRUE(runTask(auth().verifyPin(newPin)));
}

TEST_F(PinEntryTest, DigitsTypedDuringACheckAreRefused)
{
    runTask(m_providers->secureStorage()->setWipeOnFailedAttempts(false));
    auto pin = controller(PinMode::login);
    // All six digits at once start the check immediately.
    pin->edit(wrongPin);
    ASSERT_TRUE(pin->busy());
    // Input during the check is refused, so only the wrong PIN counts as an attempt.
    pin->edit(rightPin);
    EXPECT_EQ(pin->pin(), wrongPin) << "the field holds the PIN being checked";
    ASSERT_TRUE(waitUntil([&] { return !pin->busy(); }));
    EXPECT_EQ(auth().failedAttempts(), 1);
    EXPECT_EQ(m_router.currentPath(), QStringLiteral("/auth/pin")) << "the right PIN was never checked";
}

TEST_F(PinEntryTest, ACheckWhosePageWasLeftEndsWithoutActing)
{
    m_router.go(QStringLiteral("/home"));
    std::optional<QVariant> sendClosedWith;
    auto sending = pushAndKeep(m_router, QStringLiteral("/send"), sendClosedWith);
    std::optional<QVariant> closedWith;
    // The stack is now home, send and pin-verify.
    auto verifying = pushAndKeep(m_router, QStringLiteral("/auth/pin-verify"), closedWith);
    auto pin = controller(PinMode::verify);
    pin->edit(rightPin);
    ASSERT_TRUE(pin->busy());
    // Going back while the check runs closes the verify page with false.
    pin->back();
    ASSERT_TRUE(waitUntil([&] { return closedWith.has_value(); }));
    EXPECT_EQ(*closedWith, QVariant(false));
    ASSERT_TRUE(waitUntil([&] { return !pin->busy(); }));
    // After the check ends it acts on nothing, so this second back leaves /send and its pending
    // push open.
    pin->back();
    EXPECT_EQ(m_router.currentPath(), QStringLiteral("/send")) << "the page below stays";
    EXPECT_EQ(m_router.depth(), 2);
    EXPECT_FALSE(sendClosedWith.has_value());
    // Returning home closes the send page, which completes its push.
    m_router.go(QStringLiteral("/home"));
    ASSERT_TRUE(waitUntil([&] { return sendClosedWith.has_value(); }));
}

TEST_F(PinEntryTest, TheConfirmationRuleTakesTheFingerprintOrThePinCheck)
{
    m_router.go(QStringLiteral("/home"));
    FingerprintPrompt fingerprint;
    // A lambda works here because runTask awaits each call while its captures are still alive.
    const auto confirm = [&] { return confirmPresence(*m_providers->secureStorage(), auth(), m_router, &fingerprint); };

    runTask(m_providers->secureStorage()->setBiometricEnabled(true));
    // An accepted fingerprint confirms without pushing any page.
    EXPECT_TRUE(runTask(confirm())) << "a passed fingerprint confirms at once";
    EXPECT_EQ(m_router.depth(), 1);

    // A refused fingerprint falls back to the PIN page.
    m_biometrics->accepts = false;
    std::optional<bool> confirmed;
    auto asking = confirmAndKeep(*m_providers->secureStorage(), auth(), m_router, confirmed);
    ASSERT_TRUE(waitUntil([&] { return m_router.currentPath() == QStringLiteral("/auth/pin-verify"); }))
        << "a failed fingerprint falls back to the PIN check";
    auto verify = controller(PinMode::verify);
    EXPECT_TRUE(verify->canGoBack());
    verify->back();
    ASSERT_TRUE(waitUntil([&] { return confirmed.has_value(); }));
    EXPECT_FALSE(*confirmed) << "backing out cancels";

    // With biometrics off, the PIN page opens directly, and the right PIN confirms and pops it.
    runTask(m_providers->secureStorage()->setBiometricEnabled(false));
    confirmed.reset();
    auto again = confirmAndKeep(*m_providers->secureStorage(), auth(), m_router, confirmed);
    ASSERT_TRUE(waitUntil([&] { return m_router.currentPath() == QStringLiteral("/auth/pin-verify"); }));
    auto second = controller(PinMode::verify);
    type(*second, rightPin);
    ASSERT_TRUE(waitUntil([&] { return confirmed.has_value(); }));
    EXPECT_TRUE(*confirmed);
    EXPECT_EQ(m_router.currentPath(), QStringLiteral("/home"));
}

TEST_F(PinEntryTest, LoginAsksForTheFingerprintOnceWhenItIsSwitchedOn)
{
    auto pin = controller(PinMode::login);
    // With biometrics off no prompt is shown; when on, a refusal stays on the PIN page and an
    // acceptance goes home.
    runTask(pin->unlockWithBiometrics());
    EXPECT_EQ(m_router.currentPath(), QStringLiteral("/auth/pin")) << "switched off: no prompt";

    runTask(m_providers->secureStorage()->setBiometricEnabled(true));
    m_biometrics->accepts = false;
    runTask(pin->unlockWithBiometrics());
    EXPECT_EQ(m_router.currentPath(), QStringLiteral("/auth/pin"));
    m_biometrics->accepts = true;
    runTask(pin->unlockWithBiometrics());
    EXPECT_EQ(m_router.currentPath(), QStringLiteral("/home"));
}

} // namespace
} // namespace tesku::testing
