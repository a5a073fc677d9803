/*
 * Tests the navigation stack of Router built over the app's route table. go replaces the whole
 * stack, while show and push add a page on top. push returns a coroutine task that completes with
 * the value the page is later popped with. pop, popTo and back remove pages, and signals report
 * each change. A pusher whose page leaves by go, by a pop without result or by the router's
 * destruction gets an invalid QVariant. runTask reads each task's result after the stack has
 * changed.
 */
#include "run_task.h"
#include "ui/app/app_routes.h"
#include "ui/nav/router.h"
#include "wait_until.h"

#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tesku {
namespace {

using tesku::testing::runTask;

// The router's own page for paths that match no route.
const QUrl errorView = QUrl(QStringLiteral("qrc:/Tesku/Wallet/nav/RouteErrorView.qml"));

// Lists the stack's paths from the bottom, page(0) being the lowest.
QStringList paths(const Router& router)
{
    QStringList result;
    for (int i = 0; i < router.depth(); ++i) {
        result.append(router.page(i).path);
    }
    return result;
}

TEST(Router, PushCompletesWithTheResultThePageIsPoppedWith)
{
    Router router { appRouteTable() };
    router.go(QStringLiteral("/settings/security"));
    // The task is kept and read only after the pop, since its result arrives when the pushed page
    // is popped.
    QCoro::Task<QVariant> change = router.push(QStringLiteral("/auth/pin-change"));
    EXPECT_EQ(paths(router), QStringList({ "/settings/security", "/auth/pin-change" }));
    EXPECT_TRUE(router.canPop());

    router.pop(true);

    EXPECT_EQ(paths(router), QStringList({ "/settings/security" }));
    // The value given to pop(true) becomes the task's result.
    EXPECT_EQ(runTask(std::move(change)), QVariant(true));
}

TEST(Router, APopWithoutResultGivesAnInvalidValue)
{
    Router router { appRouteTable() };
    router.go(QStringLiteral("/home"));
    QCoro::Task<QVariant> receive = router.push(QStringLiteral("/receive"));
    // A pop without an argument leaves the result as an invalid QVariant.
    router.pop();
    EXPECT_FALSE(runTask(std::move(receive)).isValid());
}

TEST(Router, NestedPushesEachGetTheirOwnResult)
{
    Router router { appRouteTable() };
    router.go(QStringLiteral("/send"));
    QCoro::Task<QVariant> confirm = router.push(QStringLiteral("/send/confirm"),
        QVariantMap { { QStringLiteral("toAddress"), QStringLiteral("tesku1x") },
            { QStringLiteral("amountNtesku"), QStringLiteral("1") } });
    QCoro::Task<QVariant> verify = router.push(QStringLiteral("/auth/pin-verify"));

    // Pops take the top page first: false answers the PIN verify push, and the text "sent" answers
    // the confirm push below it.
    router.pop(false);
    router.pop(QStringLiteral("sent"));

    EXPECT_EQ(runTask(std::move(verify)), QVariant(false));
    EXPECT_EQ(runTask(std::move(confirm)), QVariant(QStringLiteral("sent")));
}

TEST(Router, TheLastPageIsNeverPopped)
{
    Router router { appRouteTable() };
    router.go(QStringLiteral("/auth/pin"));
    EXPECT_FALSE(router.canPop());
    // Popping the only page is ignored, as canPop already said.
    router.pop(true);
    EXPECT_EQ(paths(router), QStringList({ "/auth/pin" }));
}

TEST(Router, PopToClosesThePagesAboveTheNearestOneForThePathOrStartsFromIt)
{
    Router router { appRouteTable() };
    router.go(QStringLiteral("/miners"));
    for (const char* path : { "/miners/collateral", "/miners/collateral/deposit", "/miners/collateral/confirm",
             "/miners/collateral/result" }) {
        // show adds each page on top, building a stack of five pages starting at /miners.
        router.show(QString::fromLatin1(path));
    }
    // The nearest page for the path is kept and the pages above it go; repeating the call changes
    // nothing because nothing is above it any more.
    router.popTo(QStringLiteral("/miners/collateral/deposit"));
    EXPECT_EQ(paths(router), QStringList({ "/miners", "/miners/collateral", "/miners/collateral/deposit" }));
    router.popTo(QStringLiteral("/miners/collateral/deposit"));
    EXPECT_EQ(paths(router), QStringList({ "/miners", "/miners/collateral", "/miners/collateral/deposit" }));
    // A path that is not on the stack replaces the whole stack with that one page.
    router.popTo(QStringLiteral("/miners/grant"));
    EXPECT_EQ(paths(router), QStringList({ "/miners/grant" }));
}

TEST(Router, GoLeavesTheNewPageAloneAndReleasesTheDroppedPushers)
{
    Router router { appRouteTable() };
    router.go(QStringLiteral("/home"));
    QCoro::Task<QVariant> wallet = router.push(QStringLiteral("/wallet/17"));
    QCoro::Task<QVariant> send = router.push(QStringLiteral("/send"));
    // The spy starts after the pushes, so it counts only the go below.
    QSignalSpy replaced(&router, &Router::stackReplaced);

    // go drops both pushed pages, giving their tasks invalid results, and stackReplaced fires once
    // with the new screen's URL.
    router.go(QStringLiteral("/auth/pin"));

    EXPECT_EQ(paths(router), QStringList({ "/auth/pin" }));
    EXPECT_FALSE(router.canPop());
    EXPECT_EQ(router.currentPath(), QStringLiteral("/auth/pin"));
    ASSERT_EQ(replaced.count(), 1);
    EXPECT_EQ(replaced[0][0].toUrl(), QUrl(QStringLiteral("qrc:/Tesku/Wallet/auth/PinEntryScreen.qml")));
    EXPECT_FALSE(runTask(std::move(send)).isValid());
    EXPECT_FALSE(runTask(std::move(wallet)).isValid());
}

TEST(Router, ReportsPushesAndPopsWithWhatToShow)
{
    Router router { appRouteTable() };
    QSignalSpy pushed(&router, &Router::pagePushed);
    QSignalSpy popped(&router, &Router::pagePopped);
    QSignalSpy changed(&router, &Router::stackChanged);
    router.go(QStringLiteral("/home"));

    QCoro::Task<QVariant> verify = router.push(QStringLiteral("/auth/pin-verify"));
    ASSERT_EQ(pushed.count(), 1);
    // pagePushed carries the screen URL first and the page properties, as a map, second.
    EXPECT_EQ(pushed[0][0].toUrl(), QUrl(QStringLiteral("qrc:/Tesku/Wallet/auth/PinEntryScreen.qml")));
    EXPECT_TRUE(pushed[0][1].toMap().isEmpty()) << "a screen's page is given its controller alone";

    router.pop();
    EXPECT_EQ(popped.count(), 1);
    // stackChanged fired for the go, the push and the pop, three times in all.
    EXPECT_EQ(changed.count(), 3);
    EXPECT_FALSE(runTask(std::move(verify)).isValid());
}

TEST(Router, AShownPageClosesLikeAPushedOne)
{
    Router router { appRouteTable() };
    router.go(QStringLiteral("/home"));
    router.show(QStringLiteral("/receive"));
    EXPECT_EQ(paths(router), QStringList({ "/home", "/receive" }));
    // back removes a page added by show just as it removes a pushed one.
    router.back();
    EXPECT_EQ(paths(router), QStringList({ "/home" }));
}

TEST(Router, MakesEachPagesControllerAndLetsItGoWithThePage)
{
    Router router { appRouteTable() };
    std::vector<QPointer<QObject>> made;
    // The factory makes a controller only for the PIN verify page and returns null for any other;
    // made holds QPointers, which turn null once the controller is deleted.
    router.setControllerFactory([&](const Page& page) -> std::unique_ptr<QObject> {
        if (page.path != QStringLiteral("/auth/pin-verify")) {
            return nullptr;
        }
        auto controller = std::make_unique<QObject>();
        made.emplace_back(controller.get());
        return controller;
    });
    QSignalSpy pushed(&router, &Router::pagePushed);
    router.go(QStringLiteral("/home"));
    QCoro::Task<QVariant> verify = router.push(QStringLiteral("/auth/pin-verify"));
    ASSERT_EQ(made.size(), 1U);
    // The controller reaches QML under the key controller in the pagePushed properties; page(0),
    // the /home page whose factory returned null, has no controller entry.
    EXPECT_EQ(pushed[0][1].toMap().value(QStringLiteral("controller")).value<QObject*>(), made[0].data());
    EXPECT_FALSE(router.page(0).properties.contains(QStringLiteral("controller")));

    router.pop(true);
    EXPECT_TRUE(runTask(std::move(verify)).toBool());
    // The deletion may land after pop returns, so the test polls until the QPointer turns null.
    EXPECT_TRUE(testing::waitUntil([&] { return made[0].isNull(); })) << "the controller goes with its page";
}

TEST(Router, AnUnknownPathShowsTheErrorViewAndTheStackGoesOn)
{
    Router router { appRouteTable() };
    router.go(QStringLiteral("/home"));
    QCoro::Task<QVariant> lost = router.push(QStringLiteral("/no/such/page"));

    // An unknown path still takes a place on the stack, showing the error view with the path in
    // its properties.
    EXPECT_EQ(router.depth(), 2);
    EXPECT_EQ(router.page(1).source, errorView);
    EXPECT_EQ(router.page(1).properties.value(QStringLiteral("path")), QStringLiteral("/no/such/page"));

    router.back();
    EXPECT_EQ(paths(router), QStringList({ "/home" }));
    EXPECT_FALSE(runTask(std::move(lost)).isValid());
}

TEST(Router, BackClosesTheScreenWithItsResultWhenOneIsBelow)
{
    Router router { appRouteTable() };
    router.go(QStringLiteral("/miners/governance/3"));
    QCoro::Task<QVariant> verify = router.push(QStringLiteral("/auth/pin-verify"));

    // With a page below, back closes the top page and hands false to its pusher, as pop(false)
    // would.
    router.back(false);

    EXPECT_EQ(paths(router), QStringList({ "/miners/governance/3" }));
    EXPECT_EQ(runTask(std::move(verify)), QVariant(false));
}

struct BackCase {
    const char* alone;
    const char* after;
};

class BackAlone : public ::testing::TestWithParam<BackCase> { };

// Alone on the stack, back moves to the route's parent: a governance id goes to
// /miners/governance, an unknown path to /home, while /auth/pin and /home stay where they are.
TEST_P(BackAlone, GoesToTheParentRouteOrStays)
{
    Router router { appRouteTable() };
    router.go(QString::fromLatin1(GetParam().alone));
    router.back();
    EXPECT_EQ(paths(router), QStringList({ QString::fromLatin1(GetParam().after) }));
}

INSTANTIATE_TEST_SUITE_P(Router, BackAlone,
    ::testing::Values(BackCase { "/onboarding/import", "/onboarding/create" }, BackCase { "/send", "/home" },
        BackCase { "/miners/unjail", "/miners" }, BackCase { "/miners/collateral/withdraw", "/miners/collateral" },
        BackCase { "/miners/governance", "/miners" }, BackCase { "/miners/governance/12", "/miners/governance" },
        BackCase { "/settings/nodes", "/settings" }, BackCase { "/nowhere", "/home" },
        BackCase { "/auth/pin", "/auth/pin" }, BackCase { "/home", "/home" }));

TEST(Router, PushersStillWaitingWhenTheRouterGoesAwayGetAnInvalidValue)
{
    auto router = std::make_unique<Router>(appRouteTable());
    router->go(QStringLiteral("/home"));
    QCoro::Task<QVariant> send = router->push(QStringLiteral("/send"));
    // Destroying the router while the push is still pending still completes the task, with an
    // invalid value.
    router.reset();
    EXPECT_FALSE(runTask(std::move(send)).isValid());
}

} // namespace
} // namespace tesku
