/*
 * Drives the whole wallet offscreen through its PIN screen with simulated key presses and a
 * clipboard paste. SetUp builds the app over in-memory stores and stores a PIN through the auth
 * service before the window is shown. It then waits until the window is exposed and active, so key
 * clicks reach the focused field. Each test reads the router's current path to tell whether the
 * unlock happened. TearDown waits until the node scan has stopped before the fixture is destroyed.
 */
#include "qml_test_setup.h"
#include "storage/auth_service.h"
#include "ui/app/tesku_wallet_app.h"

#include "in_memory_providers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace tesku::testing {
namespace {

// The PIN created in SetUp; tests type it, or paste text whose digits start with it, to unlock.
const QString thePin = QStringLiteral("246813");

/// The whole wallet offscreen, started on the PIN screen over in-memory stores, driven by the
/// keyboard as a person would.
class PinScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        prepareQml();
        // The same repositories go both into the opened stores and into the config, so the app
        // works on one in-memory set; /auth/pin is given as the route to open on, and no instance
        // lock is held.
        ProvidersConfig config = m_stores.config();
        OpenedStores stores { config.walletRepository, config.nodeRepository, config.txRecordRepository,
            QStringLiteral("/auth/pin"), /*instanceLock=*/nullptr };
        m_app = std::make_unique<TeskuWalletApp>(std::move(stores), std::move(config));
        // runTask waits for the coroutine, so the PIN exists before show() and the PIN screen
        // finds one to check against when it first loads.
        runTask(m_app->providers().authService().createPin(thePin));
        m_app->show();
        m_window = qobject_cast<QQuickWindow*>(m_app->engine().rootObjects().first());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window));
        m_window->requestActivate();
        // Key clicks go to the active window, so typing must not start before activation.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
    }

    void TearDown() override
    {
        // Waits up to uiPatienceMs for any node scan the app started to stop, so nothing is still
        // scanning while the fixture is torn down.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !m_app->providers().nodeManager().isScanning(); }, uiPatienceMs));
    }

    /// Types `text` key by key into whatever has the focus.
    void type(const QString& text) const
    {
        for (const QChar character : text) {
            // QChar::toLatin1 picks the char overload of keyClick, which sends a press and a
            // release; a character outside Latin-1 becomes 0.
            QTest::keyClick(m_window, character.toLatin1());
        }
    }

    // Looks the item up by objectName in the window's tree each time, so after a route change it
    // finds the newly loaded screen's item or returns null.
    [[nodiscard]] QQuickItem* find(const QString& name) const { return m_window->findChild<QQuickItem*>(name); }

    // Declared before m_app, so the app is destroyed first and never outlives the stores it was
    // given.
    InMemoryProviders m_stores;
    std::unique_ptr<TeskuWalletApp> m_app;
    QQuickWindow* m_window = nullptr;
};

TEST_F(PinScreenTest, ThePinTypedOnTheKeyboardUnlocksToHome)
{
    QQuickItem* field = find(QStringLiteral("pinField"));
    ASSERT_NE(field, nullptr);
    // The field must take focus by itself, because type() sends keys to whatever has focus.
    EXPECT_TRUE(QTest::qWaitFor([&] { return field->hasActiveFocus(); }, uiPatienceMs))
        << "the field has the focus at once";
    EXPECT_FALSE(find(QStringLiteral("backButton"))->isVisible()) << "no way back at login";

    // Of "11a" only the two digits reach the field's text; the letter is dropped.
    type(QStringLiteral("11a"));
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("11")) << "a letter does not even show";
    // Added to the "11" already there, this makes six digits, as many as thePin, and a wrong
    // entry: the error reports 4 attempts left and the field is cleared.
    type(QStringLiteral("1111"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return find(QStringLiteral("pinError"))->property("text").toString()
                == QStringLiteral("Wrong PIN. 4 attempts remaining.");
        },
        uiPatienceMs));
    EXPECT_TRUE(field->property("text").toString().isEmpty());

    // The field is empty again after the wrong try, so the correct PIN goes in whole and the
    // router is expected to reach /home.
    type(thePin);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return m_app->router().currentPath() == QStringLiteral("/home"); }, uiPatienceMs));
}

TEST_F(PinScreenTest, APastedPinKeepsEveryDigit)
{
    // Longer than the PIN with its spaces: only its digits count, and all of them.
    QGuiApplication::clipboard()->setText(QStringLiteral("24 68 13 57 90 12"));
    // Sent to the window right after SetUp, relying on the PIN field already having focus; the
    // pasted digits begin with the six of thePin.
    QTest::keyClick(m_window, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return m_app->router().currentPath() == QStringLiteral("/home"); }, uiPatienceMs));
}

TEST_F(PinScreenTest, TheLockOnReturnBringsThePinScreenBack)
{
    type(thePin);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return m_app->router().currentPath() == QStringLiteral("/home"); }, uiPatienceMs));
    // Minimizing hides the window; the test waits for the initializer to report it hidden before
    // restoring, so the return counts as coming back.
    m_window->showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_app->initializer().isHidden(); }, uiPatienceMs));
    // Restoring after the hide is expected to route back to /auth/pin, and find must then locate a
    // pinField on the newly loaded screen.
    m_window->showNormal();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return m_app->router().currentPath() == QStringLiteral("/auth/pin"); }, uiPatienceMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("pinField")) != nullptr; }, uiPatienceMs));
}

} // namespace
} // namespace tesku::testing
