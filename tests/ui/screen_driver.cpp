/*
 * Drives the app's QML window with QTest mouse and key events, finding controls by objectName. A
 * lookup searches the page on top of the router's StackView, then the window's overlay, then open
 * popups. control() polls that lookup for up to uiPatienceMs, and click, text, typing, Tab focus
 * and scrolling all build on it. The constructor must run first: it shows and activates the window
 * and caches the window and the StackView that every later lookup reads.
 */
#include "screen_driver.h"

#include "qml_test_setup.h"

#include <QTest>

#include <gtest/gtest.h>

namespace tesku::testing {

ScreenDriver::ScreenDriver(TeskuWalletApp& app)
    : m_app(app)
{
    m_app.show();
    // The app's QML must already be loaded, because the window is taken as the engine's first root
    // object.
    m_window = qobject_cast<QQuickWindow*>(m_app.engine().rootObjects().first());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window));
    // Shortcuts answer only in the active window, as on a desktop.
    m_window->requestActivate();
    EXPECT_TRUE(QTest::qWaitForWindowActive(m_window));
    // findChild searches the QObject tree, so the stack is found only by this exact objectName;
    // topPage() reads it on every call.
    m_stack = m_window->findChild<QQuickItem*>(QStringLiteral("routerStackView"));
}

QQuickItem* ScreenDriver::topPage() const
{
    // While a push or pop animation runs, the stack reports busy and this returns null. Callers
    // that poll, such as reaches(), therefore wait for the transition to end instead of acting on
    // a page that is leaving.
    return m_stack->property("busy").toBool() ? nullptr : m_stack->property("currentItem").value<QQuickItem*>();
}

QQuickItem* ScreenDriver::overlay() const
{
    // Only direct children of the content item are scanned. When none of them is a QQuickOverlay,
    // the content item itself is searched, which still holds every page.
    for (QQuickItem* child : m_window->contentItem()->childItems()) {
        if (child->inherits("QQuickOverlay")) {
            return child;
        }
    }
    return m_window->contentItem();
}

QQuickItem* ScreenDriver::visibleControl(const QString& name) const
{
    QQuickItem* page = topPage();
    QQuickItem* found = page != nullptr ? findItem(page, name) : nullptr;
    // A match that exists on the page but is hidden does not end the search; the overlay is tried
    // next.
    if (found == nullptr || !found->isVisible()) {
        // Dialogs and sheets open above every page, in the window's overlay.
        found = findItem(overlay(), name);
    }
    if (found == nullptr) {
        found = popupItem(name);
    }
    // Whichever layer produced it, the result must be visible, so a hidden match anywhere gives
    // null.
    return found != nullptr && found->isVisible() ? found : nullptr;
}

QQuickItem* ScreenDriver::popupItem(const QString& name) const
{
    // A dialog or menu is no item itself: its content shows inside an item of the overlay.
    for (QObject* object : m_window->findChildren<QObject*>(name)) {
        // findChildren walks QObject children by objectName. This reaches Popup objects, which are
        // not visual items, and only those are kept.
        if (!object->inherits("QQuickPopup")) {
            continue;
        }
        auto* content = object->property("contentItem").value<QQuickItem*>();
        // A popup counts as open when the parent of its content item is visible; that parent is
        // the item returned.
        if (content != nullptr && content->parentItem() != nullptr && content->parentItem()->isVisible()) {
            return content->parentItem();
        }
    }
    return nullptr;
}

QQuickItem* ScreenDriver::control(const QString& name) const
{
    QQuickItem* found = nullptr;
    // qWaitFor reruns the lookup while processing events. It returns true at the first visible
    // match, or false after uiPatienceMs; found keeps the last result either way.
    const bool shown = QTest::qWaitFor(
        [&] {
            found = visibleControl(name);
            return found != nullptr;
        },
        uiPatienceMs);
    // A control that never shows records a non-fatal failure and returns null, so each caller
    // decides whether to stop.
    EXPECT_TRUE(shown) << "no visible " << name.toStdString() << " on " << path().toStdString();
    return found;
}

bool ScreenDriver::shows(const QString& name) const
{
    // This neither waits nor fails an expectation, so tests can use it to check that something is
    // absent.
    return visibleControl(name) != nullptr;
}

QString ScreenDriver::text(const QString& name) const
{
    QQuickItem* item = control(name);
    return item == nullptr ? QString() : item->property("text").toString();
}

void ScreenDriver::click(const QString& name) const
{
    QQuickItem* item = control(name);
    // Inside this void helper, ASSERT_NE returns from the helper only. The failure is recorded,
    // but the calling test keeps running.
    ASSERT_NE(item, nullptr);
    click(item);
}

void ScreenDriver::click(QQuickItem* item) const
{
    scrollTo(item);
    // The click lands on the item's centre in scene coordinates. For example, a 200×40 button
    // whose top-left maps to (10,300) is clicked at (110,320). Scrolling first keeps that point
    // inside the window.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(m_window, Qt::LeftButton, {}, centre.toPoint());
}

void ScreenDriver::typeInto(const QString& name, const QString& text) const
{
    click(name);
    type(text);
}

void ScreenDriver::type(const QString& text) const
{
    for (const QChar character : text) {
        // Each character becomes its own key click on the window, so it goes to whichever item has
        // active focus.
        QTest::keyClick(m_window, character.toLatin1());
    }
}

void ScreenDriver::press(Qt::Key key) const
{
    QTest::keyClick(m_window, key);
}

QString ScreenDriver::focusedName() const
{
    const QQuickItem* focused = m_window->activeFocusItem();
    return focused == nullptr ? QString() : focused->objectName();
}

bool ScreenDriver::tabTo(const QString& name) const
{
    // Wait for the control first: the page may still be on its way in.
    if (control(name) == nullptr) {
        return false;
    }
    // The cap of 100 presses ends the loop when the control is never reached, instead of cycling
    // round the window forever.
    constexpr int mostStops = 100;
    for (int stop = 0; stop < mostStops && focusedName() != name; ++stop) {
        press(Qt::Key_Tab);
    }
    EXPECT_EQ(focusedName(), name) << "Tab never reaches it on " << path().toStdString();
    return focusedName() == name;
}

void ScreenDriver::retype(const QString& name, const QString& text) const
{
    click(name);
    // Ctrl+A then Backspace clears the field. typeInto then clicks the field again and types the
    // new text.
    QTest::keyClick(m_window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m_window, Qt::Key_Backspace);
    typeInto(name, text);
}

void ScreenDriver::pressPad(const QString& digits) const
{
    for (const QChar digit : digits) {
        // Each digit names its key: "12" clicks padKey1, then padKey2.
        click(QStringLiteral("padKey") + digit);
    }
}

void ScreenDriver::pullDown(const QString& name) const
{
    QQuickItem* list = control(name);
    ASSERT_NE(list, nullptr);
    // The press starts 40 px below the list's top edge, at its horizontal centre.
    QPoint point = list->mapToScene(QPointF(list->width() / 2, 40)).toPoint();
    QTest::mousePress(m_window, Qt::LeftButton, {}, point);
    constexpr int steps = 20;
    // This is integer division. A 600 px window gives 600/3/20 = 10 px per step, 200 px in all.
    // Each move takes 10 ms, so it arrives as a drag rather than a jump.
    const int step = m_window->height() / 3 / steps;
    for (int i = 0; i < steps; ++i) {
        point.ry() += step;
        QTest::mouseMove(m_window, point, 10);
    }
    QTest::mouseRelease(m_window, Qt::LeftButton, {}, point, 10);
}

bool ScreenDriver::reaches(const QString& expected) const
{
    // A true result needs both the path and a settled top page, so the new page has finished its
    // transition.
    return QTest::qWaitFor([&] { return path() == expected && topPage() != nullptr; }, uiPatienceMs);
}

QQuickItem* ScreenDriver::findItem(QQuickItem* root, const QString& name)
{
    const QList<QQuickItem*> found = findItems(root, name);
    // The first match in depth-first pre-order.
    return found.isEmpty() ? nullptr : found.first();
}

QList<QQuickItem*> ScreenDriver::findItems(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> found;
    // This walks visual children depth-first. A parent comes before its descendants, and matches
    // nested inside a match are also collected.
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name) {
            found.append(child);
        }
        found.append(findItems(child, name));
    }
    return found;
}

void ScreenDriver::scrollTo(QQuickItem* item)
{
    // Only the nearest Flickable ancestor is scrolled; the loop returns after it.
    for (QQuickItem* parent = item->parentItem(); parent != nullptr; parent = parent->parentItem()) {
        if (!parent->inherits("QQuickFlickable")) {
            continue;
        }
        // This gives the item's top in the flickable's content coordinates: its offset within the
        // viewport plus the current contentY.
        const qreal y = item->mapToItem(parent, QPointF(0, 0)).y() + parent->property("contentY").toReal();
        const qreal top = parent->property("originY").toReal();
        const qreal most = std::max(top, top + parent->property("contentHeight").toReal() - parent->height());
        // The item is centred in the viewport, with contentY clamped to the range from originY to
        // originY+contentHeight−height. Example: a 400 px viewport, a 40 px item at content y
        // 1000, origin 0 and content height 2000 give 1000−180 = 820, which lies within 0..1600.
        // When the content is shorter than the viewport, most equals top.
        parent->setProperty("contentY", std::clamp(y - (parent->height() - item->height()) / 2, top, most));
        return;
    }
}

} // namespace tesku::testing
