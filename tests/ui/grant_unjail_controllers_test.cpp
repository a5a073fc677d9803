/*
 * Tests the grant, transaction-result and unjail controllers directly, over in-memory stores and
 * the app's real route table, with no node behind them. Each test begins with the router at
 * /miners and the grant page pushed over it. paths() then shows which pages remain after a step.
 * The grant cases cover how Continue judges the typed key, how paste trims the clipboard and where
 * the result buttons lead. The unjail case runs with no wallet at all.
 */
#include "core/crypto/bech32.h"
#include "state/wallets_notifier.h"
#include "storage/secret_text.h"
#include "ui/app/app_routes.h"
#include "ui/miners/grant/grant_controller.h"
#include "ui/miners/unjail/unjail_controller.h"
#include "ui/nav/router.h"
#include "ui/signing/tx_result_controller.h"

#include "example_genesis.h"
#include "in_memory_providers.h"
#include "route_controller.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace tesku::testing {
namespace {

using devnode::test::genesis::demoAddress;
using devnode::test::genesis::demoOperator;
using devnode::test::genesis::recipient;

/// The grant and unjail screens' logic over in-memory stores and the real router; no node
/// answers.
class GrantUnjailControllersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // go starts the stack at /miners and show pushes /miners/grant over it: the two pages a
        // retry is expected to return to.
        m_providers = std::make_unique<Providers>(m_stores.config());
        m_router.go(QStringLiteral("/miners"));
        m_router.show(QStringLiteral("/miners/grant"));
    }

    void importDemo()
    {
        // runTask waits for the import, so the demo address exists for the self-grant cases.
        runTask(m_providers->wallets().importWallet(
            QStringLiteral("Demo"), toSecretString(devnode::test::genesis::demoMnemonic)));
    }

    [[nodiscard]] QStringList paths() const
    {
        QStringList shown;
        // Index 0 is the bottom of the stack, so the list reads from the first page shown to the
        // top one.
        for (int index = 0; index < m_router.depth(); ++index) {
            shown.append(m_router.page(index).path);
        }
        return shown;
    }

    InMemoryProviders m_stores;
    std::unique_ptr<Providers> m_providers;
    Router m_router { appRouteTable() };
};

TEST_F(GrantUnjailControllersTest, ContinueNamesTheFirstFaultOfTheKeyAndOpensNothing)
{
    importDemo();
    QString wrongChecksum = recipient;
    // Swapping the last character between '0' and '2' keeps it a bech32 character but breaks the
    // checksum.
    wrongChecksum.back() = wrongChecksum.back() == u'0' ? u'2' : u'0';
    const std::vector<std::uint8_t> twelveWords(12, 3);
    // Twelve bytes under the right prefix give a well-formed bech32 string whose payload is only
    // twelve bytes, and it must still be rejected.
    const QString twelveWordAddress = QString::fromStdString(bech32::encode("tesku", twelveWords));

    const struct {
        QString typed;
        const char* error;
    } cases[] = {
        { "", "Enter operational key address" },
        { " \t\n", "Enter operational key address" },
        { demoOperator, "Invalid Tesku address" },
        { wrongChecksum, "Invalid Tesku address" },
        { twelveWordAddress, "Invalid Tesku address" },
        { recipient.toUpper(), "Invalid Tesku address" },
        { demoAddress, "Cannot grant permissions to yourself" },
        { "  " + demoAddress + "\n", "Cannot grant permissions to yourself" },
    };
    for (const auto& [typed, error] : cases) {
        // A fresh controller per case, so no earlier text or error carries over.
        GrantController form(m_providers->wallets(), m_router);
        form.editAddress(typed);
        EXPECT_TRUE(form.addressError().isEmpty()) << "only Continue judges the key";
        form.submit();
        EXPECT_EQ(form.addressError(), QString::fromLatin1(error)) << typed.toStdString();
        // A rejected key leaves the field exactly as typed, whitespace included.
        EXPECT_EQ(form.granteeAddress(), typed) << "the field keeps what was typed";
        EXPECT_EQ(m_router.currentPath(), QStringLiteral("/miners/grant"));
    }
}

TEST_F(GrantUnjailControllersTest, AValidKeyOpensTheConfirmationTrimmedAndClearsTheMessage)
{
    importDemo();
    GrantController form(m_providers->wallets(), m_router);
    form.submit();
    ASSERT_FALSE(form.addressError().isEmpty());
    // Surrounding whitespace is trimmed before the check, and the confirm page receives the
    // trimmed address as granteeAddress.
    form.editAddress(QStringLiteral(" ") + recipient + QStringLiteral("\t"));
    form.submit();
    EXPECT_TRUE(form.addressError().isEmpty());
    ASSERT_EQ(m_router.currentPath(), QStringLiteral("/miners/grant/confirm"));
    EXPECT_EQ(m_router.page(m_router.depth() - 1).arguments.value(QStringLiteral("granteeAddress")), recipient);
}

TEST_F(GrantUnjailControllersTest, PasteReplacesTheKeyWithTheClipboardTrimmedAndIgnoresBlanks)
{
    const struct {
        QString clipboard;
        QString field;
    } cases[] = {
        { "", "typed" },
        { " \n\t", "typed" },
        { " addr ", "addr" },
        { "\n" + recipient + "  ", recipient },
    };
    for (const auto& [clipboard, field] : cases) {
        GrantController form(m_providers->wallets(), m_router);
        form.editAddress(QStringLiteral("typed"));
        QGuiApplication::clipboard()->setText(clipboard);
        // scanQr is what Paste drives here. A blank or whitespace-only clipboard leaves the typed
        // text; otherwise the trimmed clipboard replaces it and clears any error.
        form.scanQr();
        EXPECT_EQ(form.granteeAddress(), field) << clipboard.toStdString();
        EXPECT_TRUE(form.addressError().isEmpty());
    }
}

TEST_F(GrantUnjailControllersTest, TheOutcomeLeadsBackToTheHubOrToTheKeyAsTyped)
{
    const struct {
        bool retry;
        QStringList after;
    } cases[] = {
        { false, { "/miners" } },
        { true, { "/miners", "/miners/grant" } },
    };
    for (const auto& [retry, after] : cases) {
        m_router.go(QStringLiteral("/miners"));
        m_router.show(QStringLiteral("/miners/grant"));
        m_router.show(
            QStringLiteral("/miners/grant/confirm"), QVariantMap { { QStringLiteral("granteeAddress"), recipient } });
        m_router.show(QStringLiteral("/miners/grant/result"), QVariantMap { { QStringLiteral("success"), false } });
        // The stack is rebuilt as the grant flow would leave it, and routeController builds the
        // result route's controller with the same arguments.
        const auto result = testing::routeController<TxResultController>(*m_providers, m_router,
            QStringLiteral("/miners/grant/result"), QVariantMap { { QStringLiteral("success"), false } });
        ASSERT_NE(result, nullptr);
        // done must clear back to /miners alone, while retry returns to the grant form, dropping
        // the confirm and result pages.
        retry ? result->retry() : result->done();
        EXPECT_EQ(paths(), after);
    }

    // Entered some other way, the outcome still ends where its buttons say.
    m_router.go(QStringLiteral("/home"));
    m_router.show(QStringLiteral("/miners/grant/result"), QVariantMap { { QStringLiteral("success"), true } });
    const auto result = testing::routeController<TxResultController>(*m_providers, m_router,
        QStringLiteral("/miners/grant/result"), QVariantMap { { QStringLiteral("success"), true } });
    ASSERT_NE(result, nullptr);
    // Even from /home, done leaves only /miners on the stack.
    result->done();
    EXPECT_EQ(paths(), QStringList({ "/miners" }));
}

TEST_F(GrantUnjailControllersTest, WithoutAWalletThereIsNoValidatorToAskForOrUnjail)
{
    // With no wallet imported there is no validator address to check. So nothing is checking,
    // there is no error, the not-found text shows with an unknown tone, and unjail is off.
    UnjailController unjail(*m_providers, m_router);
    EXPECT_TRUE(unjail.validatorAddress().isEmpty());
    EXPECT_FALSE(unjail.checking());
    EXPECT_TRUE(unjail.checkError().isEmpty());
    EXPECT_EQ(unjail.statusText(),
        QStringLiteral("Validator not found on chain. Make sure your validator has been created."));
    EXPECT_EQ(unjail.statusTone(), Palette::Tone::unknown);
    EXPECT_FALSE(unjail.canUnjail());
}

} // namespace
} // namespace tesku::testing
