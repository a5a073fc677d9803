#include "ui/widgets/display_text.h"

#include "chain_app_test.h"
#include "event_loop_watch.h"
#include "example_genesis.h"

#include <QJSValue>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

namespace tesku {
namespace {

using namespace devnode::test::genesis;

/// The largest balance a node's reply may carry, on the cards at the narrowest window width.
class FittingAmountTest : public testing::ChainAppTest {
protected:
    void setBalance(const std::string& balance) const
    {
        const nlohmann::json change { { "balance", balance } };
        ASSERT_EQ(m_admin.send("PUT", "/admin/accounts/" + demoAddress.toStdString(), change.dump()).status, 200);
    }

    void narrowWindow() const
    {
        QQuickWindow* window = screens().window();
        ASSERT_GT(window->minimumWidth(), 0) << "the window has a narrowest width";
        window->resize(window->minimumWidth(), window->height());
    }

    /// Expects the amount `name` to show within its card, at no less than its smallest type,
    /// and whole to anyone who asks: its tooltip and its accessible name.
    void expectFits(const QString& name, const char* card, const QString& whole) const
    {
        SCOPED_TRACE(name.toStdString());
        QQuickItem* amount = screens().control(name);
        ASSERT_NE(amount, nullptr);
        QQuickItem* holder = amount;
        while (holder != nullptr && holder->objectName() != QLatin1String(card)) {
            holder = holder->parentItem();
        }
        ASSERT_NE(holder, nullptr);
        EXPECT_LE(amount->mapToItem(holder, QPointF(amount->width(), 0)).x(), holder->width()) << "inside its card";
        EXPECT_LE(amount->property("contentWidth").toReal(), amount->width() + 0.5) << "drawn inside its place";
        const int shownPixelSize = amount->property("fontInfo").value<QJSValue>().property("pixelSize").toInt();
        EXPECT_GE(shownPixelSize, amount->property("minimumPixelSize").toInt()) << "never smaller than its smallest";
        EXPECT_LT(shownPixelSize, amount->property("font").value<QFont>().pixelSize()) << "shrunk first";
        const QObject* toolTip = amount->findChild<QObject*>(QStringLiteral("wholeText"));
        ASSERT_NE(toolTip, nullptr);
        EXPECT_EQ(toolTip->property("text").toString(), whole);
        EXPECT_EQ(QQmlProperty(amount, QStringLiteral("Accessible.name"), qmlContext(amount)).read().toString(), whole);
    }
};

TEST_F(FittingAmountTest, TheLargestReadableBalanceFitsItsCardsAtTheNarrowestWidth)
{
    // With the demo account's vesting, the total is 10^40 - 1: the largest amount a reply may carry.
    const std::string spendable = "9999999999999999999999999999849999999999";
    const auto shown = [](const std::string& ntesku) {
        return DisplayText().amount(QString::fromStdString(ntesku), /*displayUnit=*/true);
    };
    const QString whole = shown(std::string(40, '9'));
    startWithDemoWallet();
    narrowWindow();
    ASSERT_TRUE(eventually([&] { return !screens().text(QStringLiteral("walletCardBalance")).isEmpty(); }));

    // The refresh that brings the long amount, and its layout, never hold the window.
    setBalance(spendable);
    const testing::EventLoopWatch watch;
    screens().pullDown(QStringLiteral("walletList"));
    ASSERT_TRUE(eventually([&] { return screens().text(QStringLiteral("walletCardBalance")) == whole; }))
        << screens().text(QStringLiteral("walletCardBalance")).toStdString();
    EXPECT_LT(watch.longestHoldMs(), 50) << "ms the event loop was held (" << watch.longestLatenessMs()
                                         << " ms late by the wall clock)";
    expectFits(QStringLiteral("walletCardBalance"), "walletCard", whole);

    screens().click(QStringLiteral("walletCard"));
    ASSERT_TRUE(eventually([&] { return screens().text(QStringLiteral("balanceTotal")) == whole; }));
    expectFits(QStringLiteral("balanceTotal"), "balanceCard", whole);
    expectFits(QStringLiteral("balanceSpendable"), "balanceCard", shown(spendable));
}

} // namespace
} // namespace tesku
