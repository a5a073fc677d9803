/*
 * Checks that the wallet's screens fit windows from the smallest allowed size up to a small
 * desktop and a full HD window. Each test opens a route in an in-memory app, resizes the window
 * and measures items in window coordinates. inWindow maps an item to the window; wholeInView tests
 * that rectangle against the window and every clipping ancestor; actionButtons walks the visible
 * item tree to collect buttons. The fixture helpers start, openPinPad and openWallet build the
 * app, show the screens and resize the window before the checks, which find controls by object
 * name.
 */
#include "state/wallets_notifier.h"
#include "storage/secret_text.h"

#include "in_memory_app_test.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include "example_genesis.h"

namespace tesku::testing {
namespace {

const QSize smallestWindow(360, 480);
const QSize smallDesktop(800, 600);

/// Where `item` lies in the window.
QRectF inWindow(const QQuickItem* item)
{
    // The item's own rectangle from (0,0), mapped to the scene: a 100x40 item placed at scene
    // (10,20) gives (10,20,100,40).
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

/// Whether all of `item` can be seen: in the window and not cut off by any clipping ancestor.
bool wholeInView(const QQuickItem* item)
{
    const QRectF area = inWindow(item);
    // The window's rectangle starts at the origin, so an item reaching even partly past any edge
    // fails.
    if (!QRectF(QPointF(0, 0), item->window()->size()).contains(area)) {
        return false;
    }
    for (const QQuickItem* ancestor = item->parentItem(); ancestor != nullptr; ancestor = ancestor->parentItem()) {
        // Each clipping ancestor's rectangle is widened by half a pixel per side so fractional
        // positions do not count as cut off: an ancestor ending at 300 still accepts an item
        // ending at 300.4. Ancestors without clip are not checked.
        if (ancestor->clip() && !inWindow(ancestor).adjusted(-0.5, -0.5, 0.5, 0.5).contains(area)) {
            return false;
        }
    }
    return true;
}

/// The action buttons (filled and outlined) visible under `root`.
QList<QQuickItem*> actionButtons(QQuickItem* root)
{
    QList<QQuickItem*> found;
    // Used as a queue: takeFirst with children appended at the back gives breadth-first order.
    QList<QQuickItem*> items { root };
    while (!items.isEmpty()) {
        QQuickItem* item = items.takeFirst();
        // Skipping here also drops the whole subtree, since its children are never queued.
        if (!item->isVisible()) {
            continue;
        }
        const QString type = QString::fromLatin1(item->metaObject()->className());
        // Matched by prefix, so the class names QML gives its types, which carry a suffix, still
        // match.
        if (type.startsWith(QStringLiteral("FilledButton")) || type.startsWith(QStringLiteral("OutlinedButton"))) {
            found.append(item);
        }
        items.append(item->childItems());
    }
    return found;
}

/// The wallet's screens in windows from the smallest it allows to a small desktop's, offscreen,
/// over stores in memory.
class WindowSizesTest : public InMemoryAppTest {
protected:
    void start(const QString& initialRoute, QSize size)
    {
        makeApp(initialRoute);
        showScreens();
        m_screens->window()->resize(size);
        // Waits until the window really has the requested size, so later geometry checks measure
        // the resized layout.
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_screens->window()->size() == size; }, uiPatienceMs));
    }

    /// Opens the PIN pad of a new wallet.
    void openPinPad(QSize size)
    {
        start(QStringLiteral("/onboarding/create"), size);
        // The push result is discarded; whether the PIN screen opened is asserted by reaches
        // instead.
        static_cast<void>(m_app->router().push(QStringLiteral("/onboarding/pin"),
            QVariantMap { { QStringLiteral("mnemonic"), devnode::test::genesis::demoMnemonic },
                { QStringLiteral("name"), QStringLiteral("Main") } }));
        ASSERT_TRUE(m_screens->reaches(QStringLiteral("/onboarding/pin")));
    }

    /// Opens the screen of a wallet, which the node cannot tell about: there is none.
    void openWallet(QSize size)
    {
        makeApp(QStringLiteral("/home"));
        // runTask waits for the import, and the returned id builds the wallet's route below.
        const WalletModel wallet = runTask(m_app->providers().wallets().importWallet(
            QStringLiteral("Main"), toSecretString(devnode::test::genesis::demoMnemonic)));
        showScreens();
        m_screens->window()->resize(size);
        // Unlike start, this does not wait for the resize; it waits for the route to be reached.
        m_app->router().go(QStringLiteral("/wallet/") + wallet.id());
        ASSERT_TRUE(m_screens->reaches(QStringLiteral("/wallet/") + wallet.id()));
    }

    /// The heights of the page's action buttons, each once.
    [[nodiscard]] QSet<qreal> buttonHeights() const
    {
        QSet<qreal> heights;
        // The set drops duplicates, so a single entry means every visible action button on the top
        // page has the same height.
        for (const QQuickItem* button : actionButtons(m_screens->topPage())) {
            heights.insert(button->height());
        }
        return heights;
    }
};

TEST_F(WindowSizesTest, TheWholeBackupPhraseAndItsCheckboxShowInASmallDesktopWindow)
{
    start(QStringLiteral("/onboarding/backup"), smallDesktop);
    QQuickItem* checkBox = m_screens->control(QStringLiteral("writtenDownCheckBox"));
    ASSERT_NE(checkBox, nullptr);
    // Positions 1 to 24 give the object names mnemonicWord1 to mnemonicWord24.
    for (int position = 1; position <= 24; ++position) {
        const QQuickItem* word = m_screens->control(QStringLiteral("mnemonicWord%1").arg(position));
        ASSERT_NE(word, nullptr);
        EXPECT_TRUE(wholeInView(word)) << "word " << position;
    }
    EXPECT_TRUE(wholeInView(checkBox));
    // At this size the pane must not report itself as scrollable.
    EXPECT_FALSE(m_screens->control(QStringLiteral("backupPane"))->property("scrollable").toBool());
}

TEST_F(WindowSizesTest, InTheSmallestWindowTheBackupScrollsVisiblyAndTabBringsTheCheckboxIntoView)
{
    start(QStringLiteral("/onboarding/backup"), smallestWindow);
    QQuickItem* checkBox = m_screens->control(QStringLiteral("writtenDownCheckBox"));
    ASSERT_NE(checkBox, nullptr);
    // Precondition: at 360x480 the checkbox has to start out of view, or the Tab check below would
    // prove nothing.
    ASSERT_FALSE(wholeInView(checkBox)) << "this window is too low for the whole phrase";
    EXPECT_TRUE(m_screens->control(QStringLiteral("scrollingPaneBar"))->isVisible()) << "it says it scrolls";

    // Tab is pressed at most 20 times, stopping as soon as the checkbox has focus; focusing it
    // must then scroll it wholly into view.
    for (int press = 0; press < 20 && !checkBox->hasActiveFocus(); ++press) {
        QTest::keyClick(m_screens->window(), Qt::Key_Tab);
    }
    ASSERT_TRUE(checkBox->hasActiveFocus());
    EXPECT_TRUE(QTest::qWaitFor([&] { return wholeInView(checkBox); }, uiPatienceMs));
}

TEST_F(WindowSizesTest, ThePinPadFitsAndStaysPutWhenItsErrorAppears)
{
    for (const QSize size : { smallestWindow, smallDesktop }) {
        // Each size gets a fresh app from openPinPad; the trace tags failures with the height, 480
        // or 600.
        SCOPED_TRACE(size.height());
        openPinPad(size);
        const QQuickItem* lastRow = m_screens->control(QStringLiteral("padKey0"));
        const QQuickItem* firstRow = m_screens->control(QStringLiteral("padKey1"));
        ASSERT_NE(lastRow, nullptr);
        EXPECT_TRUE(wholeInView(lastRow));
        // Recorded before the error appears; any shift of the pad changes this rectangle.
        const QRectF before = inWindow(firstRow);

        m_screens->pressPad(QStringLiteral("123456"));
        // The second entry differs from the first, which is what makes setPinError show.
        m_screens->pressPad(QStringLiteral("654321"));
        ASSERT_TRUE(m_screens->shows(QStringLiteral("setPinError"))) << "the typed PINs differ";
        EXPECT_EQ(inWindow(firstRow), before);
        EXPECT_TRUE(wholeInView(lastRow));
    }
}

TEST_F(WindowSizesTest, SendAndReceiveShareTheRowEquallyAndActionButtonsHaveOneHeight)
{
    openWallet(smallDesktop);
    const QQuickItem* send = m_screens->control(QStringLiteral("sendButton"));
    const QQuickItem* receive = m_screens->control(QStringLiteral("receiveButton"));
    ASSERT_NE(send, nullptr);
    ASSERT_NE(receive, nullptr);
    EXPECT_EQ(send->width(), receive->width());
    EXPECT_EQ(buttonHeights().size(), 1) << "send, receive and the host's button";

    // The wallet screen's heights are the reference; each listed route must yield the same set.
    const QSet<qreal> walletHeights = buttonHeights();
    for (const char* path : { "/onboarding/create", "/send", "/miners/grant" }) {
        m_app->router().go(QString::fromLatin1(path));
        ASSERT_TRUE(m_screens->reaches(QString::fromLatin1(path)));
        EXPECT_EQ(buttonHeights(), walletHeights) << path;
    }
}

TEST_F(WindowSizesTest, TheDetailSheetIsNoWiderThanItsContentAndHasAClose)
{
    openWallet(QSize(1920, 1080));
    QObject* sheet = m_screens->window()->findChild<QObject*>(QStringLiteral("txDetailSheet"));
    ASSERT_NE(sheet, nullptr);
    const QVariantMap detail { { QStringLiteral("title"), QStringLiteral("Sent") },
        { QStringLiteral("rows"),
            QVariantList { QVariantMap { { QStringLiteral("label"), QStringLiteral("Amount") },
                { QStringLiteral("value"), QStringLiteral("1 TSK") }, { QStringLiteral("copyable"), false } } } } };
    QMetaObject::invokeMethod(sheet, "show", Q_ARG(QVariant, QVariant(detail)));

    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->property("opened").toBool(); }, uiPatienceMs));
    QQuickItem* close = m_screens->control(QStringLiteral("txDetailClose"));
    ASSERT_NE(close, nullptr);
    const QRectF card = inWindow(m_screens->control(QStringLiteral("txDetailCard")));
    // The card's width in the window must not exceed 648.
    EXPECT_LE(card.width(), 648);
    // 960 is half of the 1920 width, so the card is centred within a pixel.
    EXPECT_NEAR(card.center().x(), 960, 1) << "in the middle of the window";
    EXPECT_NEAR(card.bottom(), 1080, 1) << "on its bottom edge, wholly in view";
    EXPECT_TRUE(wholeInView(close));
    m_screens->click(close);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !sheet->property("visible").toBool(); }, uiPatienceMs));

    // A click beside the sheet closes it as well; one on the sheet does not.
    QMetaObject::invokeMethod(sheet, "show", Q_ARG(QVariant, QVariant(detail)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->property("opened").toBool(); }, uiPatienceMs));
    // x 960, 4 px above the card's bottom, lands on the card; after 300 ms the sheet must still be
    // visible.
    QTest::mouseClick(m_screens->window(), Qt::LeftButton, {}, QPoint(960, static_cast<int>(card.bottom()) - 4));
    QTest::qWait(300);
    EXPECT_TRUE(sheet->property("visible").toBool());
    // The card is at most 648 wide and centred at 960, so it starts no further left than 636; x
    // 100 is beside it.
    QTest::mouseClick(m_screens->window(), Qt::LeftButton, {}, QPoint(100, static_cast<int>(card.bottom()) - 4));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !sheet->property("visible").toBool(); }, uiPatienceMs));
}

} // namespace
} // namespace tesku::testing
