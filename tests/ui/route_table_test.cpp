#include "ui/route_table.h"

#include <gtest/gtest.h>

namespace tesku {
namespace {

const QString screens = QStringLiteral("qrc:/Tesku/Wallet/qml/screens/");

struct TableRow {
    const char* path;
    const char* screenFile;
    const char* parent;
};

// Every route in registration order, with its screen's file and its back-button parent.
constexpr TableRow expectedTable[] = {
    { "/onboarding/create", "onboarding/CreateWalletScreen.qml", "" },
    { "/onboarding/backup", "onboarding/BackupMnemonicScreen.qml", "/onboarding/create" },
    { "/onboarding/import", "onboarding/ImportWalletScreen.qml", "/onboarding/create" },
    { "/onboarding/name", "onboarding/NameWalletScreen.qml", "" },
    { "/onboarding/pin", "onboarding/SetPinScreen.qml", "" },
    { "/auth/pin", "auth/PinEntryScreen.qml", "" },
    { "/auth/pin-verify", "auth/PinEntryScreen.qml", "" },
    { "/auth/pin-change", "auth/PinEntryScreen.qml", "" },
    { "/home", "home/HomeScreen.qml", "" },
    { "/wallet/:id", "home/WalletDetailScreen.qml", "/home" },
    { "/send", "send/SendScreen.qml", "/home" },
    { "/send/confirm", "send/ConfirmSendScreen.qml", "/home" },
    { "/send/result", "send/SendResultScreen.qml", "" },
    { "/receive", "receive/ReceiveScreen.qml", "/home" },
    { "/miners", "miners/MinersScreen.qml", "/home" },
    { "/miners/collateral", "miners/CollateralScreen.qml", "/miners" },
    { "/miners/collateral/deposit", "miners/CollateralAmountScreen.qml", "/miners/collateral" },
    { "/miners/collateral/withdraw", "miners/CollateralAmountScreen.qml", "/miners/collateral" },
    { "/miners/collateral/confirm", "miners/CollateralConfirmScreen.qml", "/miners/collateral" },
    { "/miners/collateral/result", "miners/CollateralResultScreen.qml", "" },
    { "/miners/grant", "miners/GrantScreen.qml", "/miners" },
    { "/miners/grant/confirm", "miners/GrantConfirmScreen.qml", "/miners/grant" },
    { "/miners/grant/result", "miners/GrantResultScreen.qml", "" },
    { "/miners/unjail", "miners/UnjailScreen.qml", "/miners" },
    { "/miners/governance", "miners/GovernanceScreen.qml", "/miners" },
    { "/miners/governance/:id", "miners/ProposalDetailScreen.qml", "/miners/governance" },
    { "/settings", "settings/SettingsScreen.qml", "/home" },
    { "/settings/nodes", "settings/NodeSettingsScreen.qml", "/settings" },
    { "/settings/security", "settings/SecuritySettingsScreen.qml", "/settings" },
};

TEST(RouteTable, HoldsEveryRouteInOrderWithItsScreenAndParent)
{
    const std::vector<Route>& routes = RouteTable::routes();
    ASSERT_EQ(routes.size(), std::size(expectedTable));
    for (std::size_t i = 0; i < routes.size(); ++i) {
        const TableRow& row = expectedTable[i];
        SCOPED_TRACE(row.path);
        EXPECT_EQ(routes[i].path, QString::fromLatin1(row.path));
        EXPECT_EQ(RouteTable::screenUrl(routes[i]), QUrl(screens + QString::fromLatin1(row.screenFile)));
        EXPECT_EQ(routes[i].parent, QString::fromLatin1(row.parent));
    }
}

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
    QVariantMap properties;
};

class Resolve : public ::testing::TestWithParam<ResolveCase> { };

TEST_P(Resolve, HandsTheScreenItsParametersAndExtra)
{
    const ResolveCase& c = GetParam();
    const Page page = RouteTable::resolve(c.path, c.extra);
    EXPECT_EQ(page.path, c.path);
    EXPECT_EQ(page.source, QUrl(screens + c.screenFile));
    EXPECT_EQ(page.properties, c.properties);
}

const QString mnemonic = QStringLiteral("abandon abandon abandon");
const QVariantMap resultExtra = map({ { "success", true }, { "txhash", "AB12" }, { "error", "" } });

INSTANTIATE_TEST_SUITE_P(RouteTable, Resolve,
    ::testing::Values(ResolveCase { "plainRoute", "/home", {}, "home/HomeScreen.qml", {} },
        ResolveCase { "walletId", "/wallet/1712345678901", {}, "home/WalletDetailScreen.qml",
            map({ { "id", "1712345678901" } }) },
        ResolveCase { "idIsNotParsed", "/wallet/007", {}, "home/WalletDetailScreen.qml", map({ { "id", "007" } }) },
        ResolveCase { "idIsDecoded", "/wallet/a%20b", {}, "home/WalletDetailScreen.qml", map({ { "id", "a b" } }) },
        ResolveCase {
            "proposalId", "/miners/governance/42", {}, "miners/ProposalDetailScreen.qml", map({ { "id", "42" } }) },
        ResolveCase { "mnemonicText", "/onboarding/name", mnemonic, "onboarding/NameWalletScreen.qml",
            map({ { "mnemonic", mnemonic } }) },
        ResolveCase { "mnemonicAndName", "/onboarding/pin", map({ { "mnemonic", mnemonic }, { "name", "Main" } }),
            "onboarding/SetPinScreen.qml", map({ { "mnemonic", mnemonic }, { "name", "Main" } }) },
        ResolveCase { "loginMode", "/auth/pin", {}, "auth/PinEntryScreen.qml",
            map({ { "mode", QVariant::fromValue(PinMode::login) } }) },
        ResolveCase { "verifyMode", "/auth/pin-verify", {}, "auth/PinEntryScreen.qml",
            map({ { "mode", QVariant::fromValue(PinMode::verify) } }) },
        ResolveCase { "changeMode", "/auth/pin-change", {}, "auth/PinEntryScreen.qml",
            map({ { "mode", QVariant::fromValue(PinMode::change) } }) },
        ResolveCase { "sendConfirm", "/send/confirm",
            map({ { "toAddress", "tesku1x" }, { "amountNtesku", "1500000000" } }), "send/ConfirmSendScreen.qml",
            map({ { "toAddress", "tesku1x" }, { "amountNtesku", "1500000000" } }) },
        ResolveCase { "fullResult", "/send/result", resultExtra, "send/SendResultScreen.qml", resultExtra },
        ResolveCase { "resultWithoutHashOrError", "/send/result", map({ { "success", false } }),
            "send/SendResultScreen.qml", map({ { "success", false }, { "txhash", "" }, { "error", "" } }) },
        ResolveCase { "resultWithNulls", "/miners/grant/result",
            map({ { "success", false }, { "txhash", QVariant::fromValue(nullptr) }, { "error", "out of gas" } }),
            "miners/GrantResultScreen.qml",
            map({ { "success", false }, { "txhash", "" }, { "error", "out of gas" } }) },
        ResolveCase { "deposit", "/miners/collateral/deposit", {}, "miners/CollateralAmountScreen.qml",
            map({ { "isDeposit", true } }) },
        ResolveCase { "withdrawal", "/miners/collateral/withdraw", {}, "miners/CollateralAmountScreen.qml",
            map({ { "isDeposit", false } }) },
        ResolveCase { "collateralConfirm", "/miners/collateral/confirm",
            map({ { "amountNtesku", "5" }, { "isDeposit", false } }), "miners/CollateralConfirmScreen.qml",
            map({ { "amountNtesku", "5" }, { "isDeposit", false } }) },
        ResolveCase { "collateralResult", "/miners/collateral/result",
            map({ { "success", true }, { "isDeposit", true } }), "miners/CollateralResultScreen.qml",
            map({ { "success", true }, { "txhash", "" }, { "error", "" }, { "isDeposit", true } }) },
        ResolveCase { "grantConfirm", "/miners/grant/confirm", map({ { "granteeAddress", "tesku1op" } }),
            "miners/GrantConfirmScreen.qml", map({ { "granteeAddress", "tesku1op" } }) },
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
    const Page page = RouteTable::resolve(c.path, c.extra);
    EXPECT_EQ(page.source, QUrl(QStringLiteral("qrc:/Tesku/Wallet/qml/RouteErrorView.qml")));
    EXPECT_EQ(page.properties.value(QStringLiteral("path")), c.path);
    EXPECT_FALSE(page.properties.value(QStringLiteral("message")).toString().isEmpty());
    EXPECT_EQ(page.parent, QStringLiteral("/home"));
}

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
        ErrorCase { "missingDepositFlag", "/miners/collateral/confirm", map({ { "amountNtesku", "5" } }) },
        ErrorCase { "resultWithoutDepositFlag", "/miners/collateral/result", map({ { "success", true } }) },
        ErrorCase { "extraNotAMap", "/miners/grant/confirm", QStringLiteral("tesku1op") }),
    [](const ::testing::TestParamInfo<ErrorCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace tesku
