#include "in_memory_app_test.h"
#include "state/wallets_notifier.h"
#include "storage/secret_text.h"

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include "example_genesis.h"

namespace tesku::testing {
namespace {

/// The grounds the style would lift with shaders, checked where the window is drawn without a
/// GPU: offscreen, Qt Quick draws with its software scene graph, as on a machine without one.
class SoftwareDrawingTest : public InMemoryAppTest {
protected:
    /// Whether the window shows the colour `item` declares (its `color`) at `point`, a point of
    /// `item`; says what it shows instead when not.
    static ::testing::AssertionResult drawsItsColour(const QQuickItem* item, QPointF point)
    {
        if (item == nullptr) {
            return ::testing::AssertionFailure() << "no such item";
        }
        const QColor declared = item->property("color").value<QColor>();
        const QPointF inScene = item->mapToScene(point);
        const QImage picture = item->window()->grabWindow();
        const QColor shown = picture.pixelColor(inScene.toPoint());
        // Solid rectangles come out exact; a level or two of blending is all that may differ.
        constexpr int tolerance = 2;
        if (std::abs(shown.red() - declared.red()) <= tolerance
            && std::abs(shown.green() - declared.green()) <= tolerance
            && std::abs(shown.blue() - declared.blue()) <= tolerance) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
            << "shows " << shown.name().toStdString() << " where it declares " << declared.name().toStdString();
    }

    /// The ground of the popup (a menu, a dialog) named `name`, once it is open.
    [[nodiscard]] QQuickItem* openedGround(const char* name) const
    {
        QObject* popup = m_app->engine().rootObjects().first()->findChild<QObject*>(QString::fromLatin1(name));
        if (popup == nullptr || !QTest::qWaitFor([&] { return popup->property("opened").toBool(); }, uiPatienceMs)) {
            return nullptr;
        }
        return popup->property("background").value<QQuickItem*>();
    }
};

TEST_F(SoftwareDrawingTest, TheAppBarTheMenuAndTheDialogDrawTheirGround)
{
    makeApp(QStringLiteral("/home"));
    const WalletModel imported = runTask(m_app->providers().wallets().importWallet(
        QStringLiteral("Main"), toSecretString(devnode::test::genesis::demoMnemonic)));
    showScreens();
    static_cast<void>(m_app->router().push(QStringLiteral("/wallet/") + imported.id()));
    ASSERT_TRUE(m_screens->reaches(QStringLiteral("/wallet/") + imported.id()));

    // The bar's top edge: clear of its title and buttons, which sit in its middle.
    const QQuickItem* bar = m_screens->control(QStringLiteral("appBar"));
    ASSERT_NE(bar, nullptr);
    const auto* barGround = bar->property("background").value<QQuickItem*>();
    ASSERT_NE(barGround, nullptr);
    EXPECT_TRUE(drawsItsColour(barGround, QPointF(barGround->width() / 2, 2))) << "the app bar";

    m_screens->click(QStringLiteral("walletMenuButton"));
    const QQuickItem* menuGround = openedGround("walletMenu");
    ASSERT_NE(menuGround, nullptr);
    // Inside its edge, above its first entry.
    EXPECT_TRUE(drawsItsColour(menuGround, QPointF(menuGround->width() - 6, 4))) << "the menu";

    m_screens->click(QStringLiteral("deleteWalletItem"));
    const QQuickItem* dialogGround = openedGround("deleteWalletDialog");
    ASSERT_NE(dialogGround, nullptr);
    EXPECT_TRUE(drawsItsColour(dialogGround, QPointF(dialogGround->width() - 6, 6))) << "the dialog";
}

TEST_F(SoftwareDrawingTest, ASwitchDrawsItsKnob)
{
    makeApp(QStringLiteral("/settings/security"));
    showScreens();
    ASSERT_TRUE(m_screens->reaches(QStringLiteral("/settings/security")));
    const QQuickItem* wipeSwitch = m_screens->control(QStringLiteral("wipeSwitch"));
    ASSERT_NE(wipeSwitch, nullptr);
    const auto* indicator = wipeSwitch->property("indicator").value<QQuickItem*>();
    ASSERT_NE(indicator, nullptr);
    const auto* knob = indicator->property("handle").value<QQuickItem*>();
    ASSERT_NE(knob, nullptr);
    EXPECT_TRUE(drawsItsColour(knob, QPointF(knob->width() / 2, knob->height() / 2)));
}

} // namespace
} // namespace tesku::testing
