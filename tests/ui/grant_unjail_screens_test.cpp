/*
 * Drives the grant and unjail screens of the running wallet against the devnode through the screen
 * helpers, starting each test at the miners hub with the demo wallet active. The grant test goes
 * from an empty Continue through paste and the PIN to the result, then reads the granter's authz
 * grants back from the node. The unjail tests open the screen from the hub and compare its status
 * line to three fixed texts. They make the node refuse an early unjail or fail validator queries.
 * The last test uses a wallet with no validator, then no wallet at all.
 */
#include "chain_app_test.h"
#include "state/wallets_notifier.h"
#include "storage/secret_text.h"
#include "ui/miners/unjail/unjail_controller.h"

#include "example_genesis.h"
#include "qml_test_setup.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <set>

namespace tesku::testing {
namespace {

using namespace devnode::test::genesis;

// The status lines for a jailed, an unjailed and an unknown validator, compared whole.
const QString jailedText = QStringLiteral("Your validator is jailed. Send an unjail transaction to resume operations.");
const QString notJailedText = QStringLiteral("Your validator is not jailed. No action needed.");
const QString notFoundText = QStringLiteral("Validator not found on chain. Make sure your validator has been created.");

/// The host's grant and unjail screens in the running wallet, against the devnode, worked as a
/// person would.
class GrantUnjailScreensTest : public ChainAppTest {
protected:
    void SetUp() override
    {
        ChainAppTest::SetUp();
        startWithDemoWallet();
        settle();
        app().router().show(QStringLiteral("/miners"));
        ASSERT_TRUE(screens().reaches(QStringLiteral("/miners")));
    }

    /// Opens the unjail screen from the hub and waits until the node has told what it knows.
    [[nodiscard]] UnjailController* openUnjail() const
    {
        // Each visit builds a new controller from the hub entry, so reopening asks the node again.
        // EXPECT is used because a function that returns a value cannot hold gtest's ASSERT
        // macros.
        screens().click(QStringLiteral("unjailEntry"));
        EXPECT_TRUE(screens().reaches(QStringLiteral("/miners/unjail")));
        auto* unjail = screens().topController<UnjailController>();
        EXPECT_TRUE(eventually([&] { return unjail != nullptr && !unjail->checking(); }));
        return unjail;
    }

    /// Presses "Confirm & Unjail", confirms with the PIN and waits for the outcome.
    void unjailWithPin() const
    {
        screens().click(QStringLiteral("confirmUnjailButton"));
        ASSERT_TRUE(screens().reaches(QStringLiteral("/auth/pin-verify")));
        screens().typeInto(QStringLiteral("pinField"), pin);
        // After the PIN the route returns to /miners/unjail, where the result view replaces the
        // form.
        ASSERT_TRUE(screens().reaches(QStringLiteral("/miners/unjail")));
        ASSERT_TRUE(eventually([&] { return screens().shows(QStringLiteral("resultTitle")); }));
    }

    /// Has every listener answer the validator query with HTTP 500, whichever node the scan chose.
    void failValidatorQueries(bool fail) const
    {
        // An empty JSON object clears the faults. The fail_matching pattern selects the validator
        // queries, and it is set on both listeners, 0 and 1.
        const nlohmann::json faults
            = fail ? nlohmann::json { { "fail_matching", "staking/v1beta1/validators" } } : nlohmann::json::object();
        for (std::size_t listener = 0; listener < 2; ++listener) {
            setFaults(faults, listener);
        }
    }

    void jailDemo(const nlohmann::json& jail) const
    {
        // Overwrites the demo validator's jail fields on the devnode; a non-200 reply stops the
        // test.
        ASSERT_EQ(m_admin.send("PUT", "/admin/validators/" + demoOperator.toStdString(), jail.dump()).status, 200);
    }
};

TEST_F(GrantUnjailScreensTest, AGrantThroughThePinGivesTheKeyItsPermissionsOnChain)
{
    screens().click(QStringLiteral("grantEntry"));
    ASSERT_TRUE(screens().reaches(QStringLiteral("/miners/grant")));
    screens().click(QStringLiteral("continueButton"));
    // Continue on the empty field shows the empty-key error and stays on the page.
    EXPECT_EQ(screens().text(QStringLiteral("granteeError")), QStringLiteral("Enter operational key address"));
    QGuiApplication::clipboard()->setText(QStringLiteral("  ") + recipient + QStringLiteral("\n"));
    // The clipboard holds the address with spaces and a newline, and Paste must put it in the
    // field trimmed.
    screens().click(QStringLiteral("pasteButton"));
    EXPECT_EQ(screens().text(QStringLiteral("granteeField")), recipient);
    screens().click(QStringLiteral("continueButton"));

    ASSERT_TRUE(screens().reaches(QStringLiteral("/miners/grant/confirm")));
    EXPECT_EQ(screens().text(QStringLiteral("grantExpiration")), QStringLiteral("2 years"));
    // The confirm page must state a two-year term and 27 operation types, and show the grantee
    // whole, not truncated.
    EXPECT_EQ(screens().text(QStringLiteral("grantPermissions")), QStringLiteral("27 ML operations"));
    const QQuickItem* grantee = ScreenDriver::findItem(
        screens().control(QStringLiteral("granteeAddress")), QStringLiteral("addressDisplayText"));
    ASSERT_NE(grantee, nullptr);
    EXPECT_EQ(grantee->property("text").toString(), recipient);
    EXPECT_FALSE(grantee->property("truncated").toBool()) << "the whole key, with room to spare";
    screens().click(QStringLiteral("confirmGrantButton"));
    ASSERT_TRUE(screens().reaches(QStringLiteral("/auth/pin-verify")));
    screens().typeInto(QStringLiteral("pinField"), pin);

    ASSERT_TRUE(screens().reaches(QStringLiteral("/miners/grant/result")));
    EXPECT_EQ(screens().text(QStringLiteral("resultTitle")), QStringLiteral("Permissions Granted!"));
    EXPECT_FALSE(screens().shows(QStringLiteral("retryButton")));
    screens().click(QStringLiteral("txHash"));
    EXPECT_EQ(screens().text(QStringLiteral("snackbarText")), QStringLiteral("Hash copied"));
    // Tapping the hash must copy exactly the shown text.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), screens().text(QStringLiteral("txHashText")));

    const nlohmann::json given
        = m_admin.get("/cosmos/authz/v1beta1/grants/granter/" + demoAddress.toStdString()).json();
    std::set<std::string> types;
    // Only grants to the recipient count, gathered by message type so that duplicates collapse.
    // The expiration is compared as text, which orders ISO timestamps by time.
    for (const nlohmann::json& grant : given["grants"]) {
        if (grant["grantee"] == recipient.toStdString()) {
            types.insert(grant["authorization"]["msg"].get<std::string>());
            EXPECT_GT(grant["expiration"].get<std::string>(), "2028") << grant.dump();
        }
    }
    EXPECT_EQ(types.size(), 27U) << given.dump();

    screens().click(QStringLiteral("doneButton"));
    EXPECT_TRUE(screens().reaches(QStringLiteral("/miners")));
}

TEST_F(GrantUnjailScreensTest, TheJailedValidatorIsUnjailedAndReopeningAsksTheNodeAgain)
{
    UnjailController* unjail = openUnjail();
    // The demo validator starts out jailed, so the fee reads 0 TSK and the confirm button is
    // enabled.
    EXPECT_EQ(screens().text(QStringLiteral("validatorStatusText")), jailedText);
    EXPECT_EQ(screens().text(QStringLiteral("validatorAddress")), demoOperator);
    EXPECT_EQ(screens().text(QStringLiteral("unjailFee")), QStringLiteral("0 TSK"));
    EXPECT_TRUE(screens().control(QStringLiteral("confirmUnjailButton"))->isEnabled());

    unjailWithPin();
    EXPECT_EQ(screens().text(QStringLiteral("resultTitle")), QStringLiteral("Unjail Successful"));
    EXPECT_EQ(screens().text(QStringLiteral("txHashText")), unjail->outcome()->txhash());
    screens().click(QStringLiteral("txHash"));
    EXPECT_EQ(screens().text(QStringLiteral("snackbarText")), QStringLiteral("Hash copied to clipboard"));
    screens().click(QStringLiteral("doneButton"));
    ASSERT_TRUE(screens().reaches(QStringLiteral("/miners")));

    // The new controller asks the node again and now finds the validator unjailed, so the button
    // turns off.
    static_cast<void>(openUnjail());
    EXPECT_EQ(screens().text(QStringLiteral("validatorStatusText")), notJailedText);
    EXPECT_FALSE(screens().control(QStringLiteral("confirmUnjailButton"))->isEnabled());
}

TEST_F(GrantUnjailScreensTest, AnUnjailBeforeTheJailTimeIsOverShowsTheNodesWords)
{
    // A jail time far ahead makes the chain refuse the unjail, and its reason must reach
    // resultError.
    jailDemo({ { "jailed", true }, { "jailed_until", "2999-01-01T00:00:00Z" } });
    UnjailController* unjail = openUnjail();
    unjailWithPin();
    EXPECT_EQ(screens().text(QStringLiteral("resultTitle")), QStringLiteral("Unjail Failed"));
    EXPECT_TRUE(screens().text(QStringLiteral("resultError")).contains(QStringLiteral("validator still jailed")))
        << screens().text(QStringLiteral("resultError")).toStdString();
    EXPECT_FALSE(screens().shows(QStringLiteral("txHash")));

    // Retry goes back to the form, which still reports the validator as jailed.
    screens().click(QStringLiteral("retryButton"));
    ASSERT_TRUE(eventually([&] { return screens().shows(QStringLiteral("validatorStatusText")); }));
    EXPECT_FALSE(unjail->showingResult());
    EXPECT_EQ(screens().text(QStringLiteral("validatorStatusText")), jailedText);
}

TEST_F(GrantUnjailScreensTest, AFailedQuestionOffersRetryAndIsNeverTakenForAMissingValidator)
{
    failValidatorQueries(true);
    static_cast<void>(openUnjail());
    // With the query failing, only the check error shows, with the status line and confirm button
    // hidden, so a failure is never read as a missing validator.
    EXPECT_TRUE(screens()
                    .text(QStringLiteral("validatorCheckError"))
                    .startsWith(QStringLiteral("Failed to check the validator: ")));
    EXPECT_FALSE(screens().shows(QStringLiteral("validatorStatusText")));
    EXPECT_FALSE(screens().shows(QStringLiteral("confirmUnjailButton")));

    failValidatorQueries(false);
    // Recheck asks again once the faults are cleared.
    screens().click(QStringLiteral("recheckButton"));
    ASSERT_TRUE(eventually([&] { return screens().shows(QStringLiteral("validatorStatusText")); }));
    EXPECT_EQ(screens().text(QStringLiteral("validatorStatusText")), jailedText);
    EXPECT_FALSE(screens().shows(QStringLiteral("validatorCheckError")));
}

TEST_F(GrantUnjailScreensTest, AWalletWithoutAValidatorOrNoWalletAtAllHasNothingToUnjail)
{
    // The account of the public "abandon ... art" test phrase: no validator of its own.
    const WalletModel other = importWallet(QStringLiteral("Other"),
        QStringLiteral("abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon "
                       "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon "
                       "abandon art"));
    // The new wallet's address still yields a teskuvaloper1 address, but no validator exists for
    // it on chain.
    shared().wallets().setActive(other.id());
    static_cast<void>(openUnjail());
    EXPECT_EQ(screens().text(QStringLiteral("validatorStatusText")), notFoundText);
    EXPECT_TRUE(screens().text(QStringLiteral("validatorAddress")).startsWith(QStringLiteral("teskuvaloper1")));
    EXPECT_FALSE(screens().control(QStringLiteral("confirmUnjailButton"))->isEnabled());
    app().router().back();
    ASSERT_TRUE(screens().reaches(QStringLiteral("/miners")));

    // The loop walks its own copy of the list while wallets are deleted.
    const std::vector<WalletModel> wallets = shared().wallets().wallets();
    for (const WalletModel& wallet : wallets) {
        runTask(shared().wallets().deleteWallet(wallet.id()));
    }
    ASSERT_FALSE(shared().wallets().activeWallet());
    static_cast<void>(openUnjail());
    EXPECT_EQ(screens().text(QStringLiteral("validatorStatusText")), notFoundText);
    // With no active wallet the address is empty, and the status falls back to not found.
    EXPECT_TRUE(screens().text(QStringLiteral("validatorAddress")).isEmpty());
    EXPECT_FALSE(screens().control(QStringLiteral("confirmUnjailButton"))->isEnabled());
}

} // namespace
} // namespace tesku::testing
