/*
 * Loads the main window over a router on the app's route table and checks what it shows: the route
 * error page for an unknown path, a stack view whose depth and top page follow `push`, `pop` and
 * `go`, the error page's back button, an address display that copies in full and shows a snackbar,
 * and the accessible names of text items. Every test gets a fresh engine and router from `SetUp`,
 * opened on "/nowhere". `find` searches by objectName, `settled` waits for the stack's transition
 * to end, and `click` presses the centre of an item.
 */
#include "qml_test_setup.h"
#include "ui/app/app_routes.h"
#include "ui/app/qml_module.h"
#include "ui/nav/router.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace tesku {
namespace {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before the engine loads anything.
        testing::prepareQml();
        // "/nowhere" matches no route, so the first page is the route error view.
        QmlModule::loadMainWindow(engine, router, QStringLiteral("/nowhere"));
        ASSERT_EQ(engine.rootObjects().size(), 1);
        window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
        ASSERT_NE(window, nullptr);
        // Waiting for exposure lets later mouse clicks reach the window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        stack = find(QStringLiteral("routerStackView"));
        ASSERT_NE(stack, nullptr);
    }

    // Returns nullptr when no object of that name is found.
    QQuickItem* find(const QString& name) const { return window->findChild<QQuickItem*>(name); }

    // Reads the stack view's `currentItem` property; nullptr when the stack is empty.
    QQuickItem* topPage() const { return stack->property("currentItem").value<QQuickItem*>(); }

    [[nodiscard]] int stackDepth() const { return stack->property("depth").toInt(); }

    /// Waits for the page transition to end, as a person would before the next tap.
    [[nodiscard]] bool settled() const
    {
        // Uses QTest's default timeout and returns false if the stack is still busy when it runs
        // out.
        return QTest::qWaitFor([this] { return !stack->property("busy").toBool(); });
    }

    void click(QQuickItem* item) const
    {
        // The centre is mapped into scene coordinates, which are also the window's coordinates for
        // the click.
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    }

    // Declared before the engine, so members are destroyed in reverse order and the engine, which
    // was handed the router, goes first.
    Router router { appRouteTable() };
    QQmlApplicationEngine engine;
    QQuickWindow* window = nullptr;
    QQuickItem* stack = nullptr;
};

TEST_F(MainWindowTest, OpensOnTheInitialRouteUnderTheApplicationTitle)
{
    EXPECT_EQ(window->title(), QStringLiteral("Tesku Wallet"));
    EXPECT_EQ(router.currentPath(), QStringLiteral("/nowhere"));
    EXPECT_EQ(stackDepth(), 1);
    ASSERT_NE(topPage(), nullptr);
    EXPECT_EQ(topPage()->objectName(), QStringLiteral("routeErrorView"));
    EXPECT_EQ(topPage()->findChild<QQuickItem*>(QStringLiteral("routeErrorPath"))->property("text").toString(),
        QStringLiteral("/nowhere"));
}

TEST_F(MainWindowTest, TheStackViewFollowsTheRouter)
{
    // Depth 3 is the initial "/nowhere" page plus the two pushes; it is read without waiting, so
    // the stack's depth follows `push` at once.
    QCoro::Task<QVariant> first = router.push(QStringLiteral("/lost/one"));
    QCoro::Task<QVariant> second = router.push(QStringLiteral("/lost/two"));
    EXPECT_EQ(stackDepth(), 3);
    EXPECT_EQ(topPage()->property("path").toString(), QStringLiteral("/lost/two"));

    router.pop();
    EXPECT_EQ(stackDepth(), 2);
    EXPECT_EQ(topPage()->property("path").toString(), QStringLiteral("/lost/one"));

    // `go` empties the stack down to the one new page; the check waits for the replacement
    // transition to finish first.
    router.go(QStringLiteral("/lost/three"));
    ASSERT_TRUE(settled());
    EXPECT_EQ(stackDepth(), 1);
    EXPECT_EQ(topPage()->property("path").toString(), QStringLiteral("/lost/three"));
}

TEST_F(MainWindowTest, TheErrorViewsBackButtonClosesIt)
{
    QCoro::Task<QVariant> lost = router.push(QStringLiteral("/lost"));
    // Waiting lets the back button reach its final position before it is clicked.
    ASSERT_TRUE(settled());

    click(topPage()->findChild<QQuickItem*>(QStringLiteral("routeErrorBack")));

    // The router and the stack view must both fall back to the single initial page.
    EXPECT_EQ(router.depth(), 1);
    EXPECT_EQ(stackDepth(), 1);
    EXPECT_EQ(topPage()->property("path").toString(), QStringLiteral("/nowhere"));
}

TEST_F(MainWindowTest, AnAddressCopiesItselfInFullAndSaysSo)
{
    const QString displayed = QStringLiteral("tesku13dzj0wfdf74qzr6stg0h6cs4mz3ejqwfcf3vhp");
    QQmlComponent component(&engine);
    component.setData(
        "import Tesku.Wallet\nAddressDisplay { x: 20; y: 20; shorten: true; address: '" + displayed.toUtf8() + "' }",
        QUrl());
    // The created item has no QObject parent, so the unique_ptr owns it; `setParentItem` below
    // sets only its visual parent.
    std::unique_ptr<QQuickItem> display(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_NE(display, nullptr) << component.errorString().toStdString();
    display->setParentItem(window->contentItem());
    ASSERT_TRUE(settled());

    const auto* text = display->findChild<QQuickItem*>(QStringLiteral("addressDisplayText"));
    // With `shorten` set the display keeps the first twelve and the last six characters around
    // "...".
    EXPECT_EQ(text->property("text").toString(), QStringLiteral("tesku13dzj0w...cf3vhp"));

    // Something else is put on the clipboard first, so the check below proves that the click wrote
    // the full address.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    click(display.get());

    EXPECT_EQ(QGuiApplication::clipboard()->text(), displayed);
    const QObject* snackbar = window->findChild<QObject*>(QStringLiteral("snackbar"));
    ASSERT_NE(snackbar, nullptr);
    EXPECT_TRUE(snackbar->property("visible").toBool());
    EXPECT_EQ(snackbar->property("text").toString(), QStringLiteral("Address copied"));
    EXPECT_EQ(snackbar->property("durationMs").toInt(), 2000);
}

/// A text the screens show, declared as they declare it but with no name of its own: `%1`
/// stands for its text.
struct ShownText {
    // Names the test instance through the name generator of `INSTANTIATE_TEST_SUITE_P`.
    const char* kind;
    // QML placed after the imports, with `%1` replaced by a `text` binding.
    const char* declaration;
};

class TextNamedByItself : public MainWindowTest, public ::testing::WithParamInterface<ShownText> { };

// A screen reader hears what a text shows, and the new text when it changes, with no line
// repeating the text as the name. Buttons and the other controls name themselves the same way
// only while an assistive technology listens, which the offscreen platform never reports.
TEST_P(TextNamedByItself, TakesItsNameFromWhatItShows)
{
    QQmlComponent component(&engine);
    // The declaration's `%1` becomes `text: 'Continue'`, so every kind starts with the same shown
    // text.
    component.setData("import QtQuick\nimport QtQuick.Controls\nimport Tesku.Wallet\n"
            + QString::fromLatin1(GetParam().declaration).arg(QStringLiteral("text: 'Continue'")).toUtf8(),
        QUrl());
    std::unique_ptr<QQuickItem> text(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_NE(text, nullptr) << component.errorString().toStdString();
    text->setParentItem(window->contentItem());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(text.get());
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Continue"));

    // Changing the text must change the accessible name too, not only set it once.
    text->setProperty("text", QStringLiteral("Incorrect word. Please try again."));
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Incorrect word. Please try again."));
}

// The last argument names each instance by its `kind`, so results read Label, FieldError and
// Alert.
INSTANTIATE_TEST_SUITE_P(Texts, TextNamedByItself,
    ::testing::Values(ShownText { "Label", "Label { %1 }" }, ShownText { "FieldError", "FieldError { %1 }" },
        ShownText { "Alert", "Label { Accessible.role: Accessible.AlertMessage; %1 }" }),
    [](const ::testing::TestParamInfo<ShownText>& param) { return std::string(param.param.kind); });

} // namespace
} // namespace tesku
