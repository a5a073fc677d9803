/*
 * Tests the wallet's route table. Every route must have a compiled-in screen file and a factory
 * that makes the matching controller, and the three PIN routes must give the PIN controller in
 * their own mode. It also checks how resolve turns a path and an extra value into a Page. Good
 * input gives the route's parameters and checked extra in arguments, for the controller, with
 * properties left empty. Any path or extra that fits no route gives the router's error view
 * instead. The fixture builds real providers over in-memory stores so route factories can
 * construct controllers.
 */
#include "in_memory_providers.h"
#include "sample_navigation.h"
#include "ui/app/app_routes.h"
#include "ui/auth/pin_entry_controller.h"
#include "ui/nav/route_table.h"
#include "ui/nav/router.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace tesku {
namespace {

// The resource prefix under which every screen's QML file is resolved.
const QString screens = QStringLiteral("qrc:/Tesku/Wallet/");

using testing::sampleNavigation;

class BuiltRoutes : public ::testing::Test {
protected:
    void TearDown() override
    {
        // A controller may have started the node scan; it must end before its stores go.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !m_providers.nodeManager().isScanning(); }, 10000));
    }

    /// The controller the route's own factory makes for `page`.
    std::unique_ptr<QObject> controllerOf(const Page& page)
    {
        // Builds a fresh ScreenContext from the fixture's providers and router plus the page's
        // resolved arguments, the inputs a route factory gets when its page opens.
        return page.route->controller(ScreenContext { m_providers, m_router, page.arguments });
    }

    // Declared first, so it already exists when m_providers is built from its config and is
    // destroyed after it.
    testing::InMemoryProviders m_stores;
    Providers m_providers { m_stores.config() };
    Router m_router { appRouteTable() };
};

TEST_F(BuiltRoutes, EachHasItsScreenAndMakesThatScreensController)
{
    for (const Route& route : appRouteTable().routes()) {
        SCOPED_TRACE(route.path.toStdString());
        // screenUrl gives a qrc URL; a colon before its path makes the resource path that QFile
        // can check.
        ASSERT_TRUE(QFile::exists(QStringLiteral(":") + RouteTable::screenUrl(route).path())) << "its screen";
        ASSERT_TRUE(route.controller) << "its controller";
        // sampleNavigation gives a path and extra that are valid for this route, so resolve must
        // lead back to this very route.
        const auto [path, extra] = sampleNavigation(route);
        const Page page = appRouteTable().resolve(path, extra);
        ASSERT_EQ(page.route, &route);
        const std::unique_ptr<QObject> controller = controllerOf(page);
        ASSERT_NE(controller, nullptr);
        // The outcomes of signed operations share one controller.
        QString expectedClass = route.screen.endsWith(QStringLiteral("ResultScreen"))
            ? QStringLiteral("tesku::TxResultController")
            : QStringLiteral("tesku::") + route.screen;
        // For example the screen HomeScreen expects tesku::HomeController; every ResultScreen
        // expects tesku::TxResultController, which replace leaves alone since it holds no
        // "Screen".
        expectedClass.replace(QStringLiteral("Screen"), QStringLiteral("Controller"));
        EXPECT_EQ(QString::fromLatin1(controller->metaObject()->className()), expectedClass);
    }
}

TEST_F(BuiltRoutes, EachPinRouteOpensThePinScreenInItsMode)
{
    // Each PIN route is resolved without extra, so the mode can only come from the route itself.
    const std::pair<const char*, PinMode> modes[] = { { "/auth/pin", PinMode::login },
        { "/auth/pin-verify", PinMode::verify }, { "/auth/pin-change", PinMode::change } };
    for (const auto& [path, mode] : modes) {
        SCOPED_TRACE(path);
        const std::unique_ptr<QObject> controller
            = controllerOf(appRouteTable().resolve(QString::fromLatin1(path), {}));
        // qobject_cast gives null if the factory made some other controller, which the assertion
        // then reports.
        const auto* pin = qobject_cast<PinEntryController*>(controller.get());
        ASSERT_NE(pin, nullptr);
        EXPECT_EQ(pin->mode(), mode);
    }
}

// Builds a QVariantMap from literal pairs; a repeated key keeps its last value, because
// QMap::insert replaces.
QVariantMap map(std::initializer_list<std::pair<QString, QVariant>> entries)
{
    QVariantMap result;
    for (const auto& [key, value] : entries) {
        result.insert(key, value);
    }
    return result;
}

struct ResolveCase {
    const char* name;
    QString path;
    QVariant extra;
    QString screenFile;
    QVariantMap arguments;
};

class Resolve : public ::testing::TestWithParam<ResolveCase> { };

TEST_P(Resolve, HandsTheControllerItsParametersAndExtraAndThePageNothing)
{
    const ResolveCase& c = GetParam();
    const Page page = appRouteTable().resolve(c.path, c.extra);
    EXPECT_EQ(page.path, c.path);
    EXPECT_EQ(page.source, QUrl(screens + c.screenFile));
    EXPECT_EQ(page.arguments, c.arguments);
    // properties is what the QML page is given directly; for a real screen it stays empty, since
    // everything reaches the page through its controller.
    EXPECT_TRUE(page.properties.isEmpty());
}

const QString mnemonic = QStringLiteral("abandon abandon abandon");
const QVariantMap resultExtra
    = map({ { "success", true }, { "unconfirmed", false }, { "txhash", "AB12" }, { "error", "" } });

// Rows to note: ids stay text, so 007 is not parsed and a%20b is percent-decoded to "a b". A text
// extra becomes the mnemonic. The result screen fills a missing unconfirmed, txhash or error with
// false or an empty string, and a null txhash becomes empty. An extra given to a route that takes
// none is dropped without failing. The last argument names each generated test after its case's
// name.
INSTANTIATE_TEST_SUITE_P(RouteTable, Resolve,
    ::testing::Values(ResolveCase { "plainRoute", "/home", {}, "home/HomeScreen.qml", {} },
        ResolveCase { "walletId", "/wallet/1712345678901", {}, "home/WalletDetailScreen.qml",
            map({ { "id", "1712345678901" } }) },
        ResolveCase { "idIsNotParsed", "/wallet/007", {}, "home/WalletDetailScreen.qml", map({ { "id", "007" } }) },
        ResolveCase { "idIsDecoded", "/wallet/a%20b", {}, "home/WalletDetailScreen.qml", map({ { "id", "a b" } }) },
        ResolveCase { "mnemonicText", "/onboarding/name", mnemonic, "onboarding/NameWalletScreen.qml",
            map({ { "mnemonic", mnemonic } }) },
        ResolveCase { "mnemonicAndName", "/onboarding/pin", map({ { "mnemonic", mnemonic }, { "name", "Main" } }),
            "onboarding/SetPinScreen.qml", map({ { "mnemonic", mnemonic }, { "name", "Main" } }) },
        ResolveCase { "sendConfirm", "/send/confirm",
            map({ { "toAddress", "tesku1x" }, { "amountNtesku", "1500000000" } }), "send/ConfirmSendScreen.qml",
            map({ { "toAddress", "tesku1x" }, { "amountNtesku", "1500000000" } }) },
        ResolveCase { "fullResult", "/send/result", resultExtra, "send/SendResultScreen.qml", resultExtra },
        ResolveCase { "resultWithoutHashOrError", "/send/result", map({ { "success", false } }),
            "send/SendResultScreen.qml",
            map({ { "success", false }, { "unconfirmed", false }, { "txhash", "" }, { "error", "" } }) },
        ResolveCase { "resultWithNulls", "/send/result",
            map({ { "success", false }, { "txhash", QVariant::fromValue(nullptr) }, { "error", "out of gas" } }),
            "send/SendResultScreen.qml",
            map({ { "success", false }, { "unconfirmed", false }, { "txhash", "" }, { "error", "out of gas" } }) },
        ResolveCase {
            "extraOfARouteWithoutOneIsIgnored", "/receive", QStringLiteral("stray"), "receive/ReceiveScreen.qml", {} }),
    [](const ::testing::TestParamInfo<ResolveCase>& param) { return std::string(param.param.name); });

struct ErrorCase {
    const char* name;
    QString path;
    QVariant extra;
};

class ResolveToErrorView : public ::testing::TestWithParam<ErrorCase> { };

TEST_P(ResolveToErrorView, ShowsTheRoutersOwnView)
{
    const ErrorCase& c = GetParam();
    const Page page = appRouteTable().resolve(c.path, c.extra);
    // Every bad case goes to the one error view, with the bad path in its properties and /home as
    // the parent, so back has a page to go to.
    EXPECT_EQ(page.source, QUrl(QStringLiteral("qrc:/Tesku/Wallet/nav/RouteErrorView.qml")));
    EXPECT_EQ(page.properties.value(QStringLiteral("path")), c.path);
    EXPECT_FALSE(page.properties.value(QStringLiteral("message")).toString().isEmpty());
    EXPECT_EQ(page.parent, QStringLiteral("/home"));
}

// A mnemonic inside a map where text is expected fails, success as the text "true" fails, and a
// number as txhash fails, so extra values are checked by type rather than converted.
INSTANTIATE_TEST_SUITE_P(RouteTable, ResolveToErrorView,
    ::testing::Values(ErrorCase { "unknownPath", "/nowhere", {} }, ErrorCase { "trailingSlash", "/home/", {} },
        ErrorCase { "emptyId", "/wallet/", {} }, ErrorCase { "extraSegment", "/wallet/1/2", {} },
        ErrorCase { "emptyPath", "", {} }, ErrorCase { "missingMnemonic", "/onboarding/name", {} },
        ErrorCase { "mnemonicAsMap", "/onboarding/name", map({ { "mnemonic", "a b" } }) },
        ErrorCase { "missingName", "/onboarding/pin", map({ { "mnemonic", "a b" } }) },
        ErrorCase { "missingAmount", "/send/confirm", map({ { "toAddress", "tesku1x" } }) },
        ErrorCase { "missingSuccess", "/send/result", map({ { "txhash", "AB" } }) },
        ErrorCase { "successAsText", "/send/result", map({ { "success", "true" } }) },
        ErrorCase { "hashAsNumber", "/send/result", map({ { "success", true }, { "txhash", 12 } }) },
        ErrorCase { "extraNotAMap", "/send/confirm", QStringLiteral("tesku1x") }),
    [](const ::testing::TestParamInfo<ErrorCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace tesku
