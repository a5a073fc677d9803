/*
 * Drives WalletDetailController directly, without screens, over in-memory stores whose keyring and
 * disk can be made to fail. The fixture imports one wallet named Main, puts the router on its
 * path, and only then builds the controller for it. A parameterised test breaks one store per case
 * and runs one action. It then checks that the failure is reported once through `failed` with its
 * message prefix, while the route, the wallet list and the seed phrase stay untouched. A last test
 * checks that deleting navigates away only after the wallet is removed.
 */
#include "state/providers.h"
#include "state/wallets_notifier.h"
#include "storage/secret_text.h"
#include "ui/app/app_routes.h"
#include "ui/home/wallet_detail_controller.h"
#include "ui/nav/router.h"

#include "in_memory_providers.h"
#include "wait_until.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tesku::testing {
namespace {

// The account of the public "abandon ... art" test phrase.
const QString phrase = QStringLiteral(
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon "
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon art");

/// The wallet screen's actions over stores in memory that can be made to fail.
class WalletDetailTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_providers = std::make_unique<Providers>(m_stores.config());
        m_walletId = runTask(m_providers->wallets().importWallet(QStringLiteral("Main"), toSecretString(phrase))).id();
        m_router.go(QStringLiteral("/wallet/") + m_walletId);
        // Built last, because it takes the providers, the router and the id made above.
        m_wallet = std::make_unique<WalletDetailController>(*m_providers, m_router, m_walletId);
    }

    void TearDown() override
    {
        // Waits until no node scan is running before the fixture's members are destroyed.
        ASSERT_TRUE(waitUntil([&] { return !m_providers->nodeManager().isScanning(); }));
    }

    // Declared first, so it is destroyed last: after the Providers built from its config and after
    // the controller over them.
    InMemoryProviders m_stores;
    std::unique_ptr<Providers> m_providers;
    QString m_walletId;
    Router m_router { appRouteTable() };
    std::unique_ptr<WalletDetailController> m_wallet;
};

struct FailingAction {
    const char* name;
    void (*act)(WalletDetailController&);
    void (*breakStores)(InMemoryProviders&);
    // The prefix the failed message must start with; the rest of the message carries the store's
    // own error.
    const char* said;
};

class WalletActionFailure : public WalletDetailTest, public ::testing::WithParamInterface<FailingAction> { };

TEST_P(WalletActionFailure, IsSaidAndLeavesTheWalletWhereItWas)
{
    const FailingAction& action = GetParam();
    QSignalSpy failed(m_wallet.get(), &WalletDetailController::failed);
    QSignalSpy shown(m_wallet.get(), &WalletDetailController::seedPhraseShown);
    action.breakStores(m_stores);

    action.act(*m_wallet);

    ASSERT_TRUE(waitUntil([&] { return failed.count() == 1; }));
    EXPECT_TRUE(failed[0][0].toString().startsWith(QString::fromLatin1(action.said)))
        << failed[0][0].toString().toStdString();
    EXPECT_EQ(shown.count(), 0);
    EXPECT_EQ(m_router.currentPath(), QStringLiteral("/wallet/") + m_walletId);
    ASSERT_EQ(m_providers->wallets().wallets().size(), 1U);
    EXPECT_EQ(m_providers->wallets().wallets().front().name(), QStringLiteral("Main"));
}

INSTANTIATE_TEST_SUITE_P(WalletDetail, WalletActionFailure,
    ::testing::Values(
        FailingAction { "seedPhrase", [](WalletDetailController& wallet) { wallet.showSeedPhrase(); },
            [](InMemoryProviders& stores) { stores.secrets->setUnreachable(true); }, "Could not read the keyring: " },
        FailingAction { "rename",
            [](WalletDetailController& wallet) {
                wallet.editNewName(QStringLiteral("New"));
                // rename() returns true for the name it takes; the disk failure arrives later
                // through `failed`.
                EXPECT_TRUE(wallet.rename());
            },
            [](InMemoryProviders& stores) { stores.boxes->setFailing(true); }, "Could not rename the wallet: " },
        FailingAction { "deleteWithoutKeyring", [](WalletDetailController& wallet) { wallet.deleteWallet(); },
            [](InMemoryProviders& stores) { stores.secrets->setUnreachable(true); }, "Could not delete the wallet: " },
        FailingAction { "deleteWithoutDisk", [](WalletDetailController& wallet) { wallet.deleteWallet(); },
            [](InMemoryProviders& stores) { stores.boxes->setFailing(true); }, "Could not delete the wallet: " }),
    [](const ::testing::TestParamInfo<FailingAction>& param) { return std::string(param.param.name); });

TEST_F(WalletDetailTest, DeletingLeavesOnlyOnceTheWalletIsGone)
{
    std::optional<std::size_t> walletsWhenLeaving;
    // Records the wallet count at the moment the router replaces its stack, showing whether the
    // wallet was already gone when the screen left.
    QObject::connect(
        &m_router, &Router::stackReplaced, [&] { walletsWhenLeaving = m_providers->wallets().wallets().size(); });

    m_wallet->deleteWallet();

    ASSERT_TRUE(waitUntil([&] { return walletsWhenLeaving.has_value(); }));
    EXPECT_EQ(*walletsWhenLeaving, 0U);
    // With no wallet left, the stack is replaced by onboarding rather than home.
    EXPECT_EQ(m_router.currentPath(), QStringLiteral("/onboarding/create"));
    EXPECT_TRUE(m_stores.secrets->isEmpty()) << "the phrase goes with the wallet";
}

} // namespace
} // namespace tesku::testing
