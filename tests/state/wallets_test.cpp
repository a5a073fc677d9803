/*
 * Tests WalletsNotifier over the shared state. It covers imports and where they are stored, a
 * rejected mnemonic, ids under a frozen clock, a secret store that cannot be reached, the choice
 * of active wallet after loads and deletions, and renaming. Each test checks the notifier's list
 * and the wallet repository side by side, so a change must land in both, and mnemonics are read
 * back through getMnemonic.
 */
#include "state/wallets_notifier.h"
#include "state_test.h"

#include "core/crypto/mnemonic_service.h"
#include "core/error.h"
#include "in_memory_secret_store.h"
#include "plain_text.h"

#include <QSignalSpy>

namespace tesku::testing {
namespace {

using namespace devnode::test::genesis;

class WalletsTest : public StateTest {
protected:
    WalletsNotifier& wallets() { return m_providers->wallets(); }
    // Empty when no wallet is active.
    [[nodiscard]] QString activeId() { return wallets().activeWallet() ? wallets().activeWallet()->id() : QString(); }
};

TEST_F(WalletsTest, ImportedWalletsAreStoredAndTheNewestIsActive)
{
    const QString generated = toQString(MnemonicService::generate());
    const WalletModel created = importWallet(QStringLiteral("Main"), generated);
    // The spaces around the name test that the name is stored untrimmed.
    const WalletModel restored = importWallet(QStringLiteral("  Demo  "), demoMnemonic);

    EXPECT_EQ(restored.address(), demoAddress);
    EXPECT_EQ(restored.name(), QStringLiteral("  Demo  ")) << "the name is kept as given";
    EXPECT_EQ(activeId(), restored.id());
    ASSERT_EQ(wallets().wallets().size(), 2U);
    // Each mnemonic comes back as imported, so the two secrets are stored apart.
    EXPECT_EQ(plainText(runTask(wallets().getMnemonic(created.id()))), generated);
    EXPECT_EQ(plainText(runTask(wallets().getMnemonic(restored.id()))), demoMnemonic);
    // The repository and the notifier hold the same wallets.
    EXPECT_EQ(m_walletRepository->getWallets(), wallets().wallets());

    QSignalSpy activeChanges(&wallets(), &WalletsNotifier::activeWalletChanged);
    // The active wallet changes synchronously, with one signal.
    wallets().setActive(created.id());
    EXPECT_EQ(activeId(), created.id()) << "selecting needs no wait";
    EXPECT_EQ(activeChanges.count(), 1);
}

TEST_F(WalletsTest, AnInvalidMnemonicLeavesEverythingAsItWas)
{
    importWallet(QStringLiteral("Demo"), demoMnemonic);
    QString broken = demoMnemonic;
    // Changes one word of the mnemonic, which the import below must reject.
    broken.replace(QStringLiteral("chicken"), QStringLiteral("abandon"));
    try {
        importWallet(QStringLiteral("Broken"), broken);
        FAIL() << "an invalid mnemonic was imported";
    } catch (const Error& failure) {
        EXPECT_STREQ(failure.what(), "Invalid mnemonic");
    }
    EXPECT_EQ(wallets().wallets().size(), 1U);
    EXPECT_EQ(m_walletRepository->getWallets().size(), 1U);
}

TEST_F(WalletsTest, TwoWalletsInOneMillisecondGetDifferentIds)
{
    // Every import sees this same instant.
    const QDateTime instant = QDateTime::fromMSecsSinceEpoch(1'765'000'000'000);
    ProvidersConfig frozen = config();
    frozen.clock = [instant] { return instant; };
    // A new shared state with the frozen clock, over the same repositories from config().
    m_providers = std::make_unique<Providers>(std::move(frozen));

    const WalletModel first = importWallet(QStringLiteral("One"), demoMnemonic);
    const WalletModel second = importWallet(QStringLiteral("Two"), demoMnemonic);
    // The id is the clock in milliseconds, and a clash moves it on by one: the second wallet gets
    // 1765000000001.
    EXPECT_EQ(first.id(), QStringLiteral("1765000000000"));
    EXPECT_EQ(second.id(), QStringLiteral("1765000000001"));
    EXPECT_EQ(first.address(), second.address());
    EXPECT_EQ(plainText(runTask(wallets().getMnemonic(first.id()))), demoMnemonic)
        << "the first wallet keeps its mnemonic";
    EXPECT_EQ(wallets().wallets().size(), 2U);
}

TEST_F(WalletsTest, AMnemonicThatCannotBeStoredLeavesNoWalletBehind)
{
    auto unreachable = std::make_shared<InMemorySecretStore>();
    unreachable->setUnreachable(true);
    ProvidersConfig config = this->config();
    config.secretStore = unreachable;
    // Only the secret store is swapped, and the repositories stay the test's own.
    m_providers = std::make_unique<Providers>(std::move(config));

    EXPECT_THROW(static_cast<void>(importWallet(QStringLiteral("Demo"), demoMnemonic)), Error);
    EXPECT_TRUE(m_walletRepository->getWallets().empty());
    EXPECT_TRUE(wallets().wallets().empty());
    // No active id was left stored either.
    EXPECT_FALSE(m_walletRepository->getActiveWalletId());
}

TEST_F(WalletsTest, TheActiveWalletFollowsTheStoredIdAndDeletions)
{
    const WalletModel older = importWallet(QStringLiteral("Older"), demoMnemonic);
    const WalletModel newer = importWallet(QStringLiteral("Newer"), firstAccountMnemonic);

    // An active id that matches no wallet.
    runTask(m_walletRepository->setActiveWallet(QStringLiteral("404")));
    wallets().load();
    EXPECT_FALSE(wallets().activeWallet()) << "an id that matches no wallet selects none";

    // Clearing and recreating through the repository leaves no stored active id for load() to
    // follow.
    runTask(m_walletRepository->clearAll());
    runTask(m_walletRepository->createWallet(older));
    runTask(m_walletRepository->createWallet(newer));
    wallets().load();
    EXPECT_EQ(activeId(), older.id()) << "without a stored id the oldest is active";

    wallets().setActive(newer.id());
    // Deleting the active wallet makes the remaining one active.
    runTask(wallets().deleteWallet(newer.id()));
    EXPECT_EQ(activeId(), older.id());
    EXPECT_FALSE(runTask(wallets().getMnemonic(newer.id()))) << "the mnemonic goes with the wallet";
    runTask(wallets().deleteWallet(older.id()));
    EXPECT_TRUE(wallets().wallets().empty());
    EXPECT_FALSE(wallets().activeWallet());
}

TEST_F(WalletsTest, RenamingPublishesTheNewName)
{
    const WalletModel wallet = importWallet(QStringLiteral("Old"), demoMnemonic);
    QSignalSpy published(&wallets(), &WalletsNotifier::walletsChanged);
    // The rename is published once, and the active wallet reflects it.
    runTask(wallets().renameWallet(wallet.id(), QStringLiteral("New")));
    EXPECT_EQ(published.count(), 1);
    ASSERT_TRUE(wallets().activeWallet());
    EXPECT_EQ(wallets().activeWallet()->name(), QStringLiteral("New"));
    EXPECT_EQ(wallets().wallets().at(0).name(), QStringLiteral("New"));
}

} // namespace
} // namespace tesku::testing
