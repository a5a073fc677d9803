/*
 * Runs the wallet's receive screen offscreen over in-memory stores and checks what it shows with
 * and without a wallet. The start helper makes the app on /receive and can import a wallet from a
 * known mnemonic. It then shows the screens and waits for the route, after which tests read texts
 * and controls by objectName through m_screens. The last test imports a wallet and rewrites its
 * stored address, then makes the app anew. It checks that the receive, wallet detail and send
 * screens all refuse that wallet.
 */
#include "in_memory_app_test.h"
#include "state/wallets_notifier.h"
#include "storage/secret_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "example_genesis.h"

namespace tesku::testing {
namespace {

using devnode::test::genesis::demoAddress;

/// The receive screen in the running wallet, offscreen, over stores in memory.
class ReceiveScreenTest : public InMemoryAppTest {
protected:
    void start(bool withWallet)
    {
        // The app is made first so the import goes through its providers; the screens are shown
        // only afterwards, so they load with the wallet already present.
        makeApp(QStringLiteral("/receive"));
        if (withWallet) {
            runTask(m_app->providers().wallets().importWallet(
                QStringLiteral("Savings"), toSecretString(devnode::test::genesis::demoMnemonic)));
        }
        showScreens();
        // An ASSERT inside this void helper only returns from start; the calling test carries on
        // after a failure here.
        ASSERT_TRUE(m_screens->reaches(QStringLiteral("/receive")));
    }
};

TEST_F(ReceiveScreenTest, TheQrCodeReadsBackAsTheAddressAndTheAddressCopiesItself)
{
    start(/*withWallet=*/true);
    EXPECT_EQ(m_screens->text(QStringLiteral("walletName")), QStringLiteral("Savings"));
    EXPECT_EQ(m_screens->text(QStringLiteral("copyHint")), QStringLiteral("Click address to copy"));
    EXPECT_FALSE(m_screens->shows(QStringLiteral("noWallet")));

    const QQuickItem* qr = m_screens->control(QStringLiteral("qrCode"));
    ASSERT_NE(qr, nullptr);
    EXPECT_EQ(qr->width(), 220);
    // Maps the widget's own box into window coordinates so the grab can be cropped to the code
    // alone.
    const QRectF area = qr->mapRectToScene(QRectF(0, 0, qr->width(), qr->height()));
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QString file = directory.filePath(QStringLiteral("receive.png"));
    ASSERT_TRUE(m_screens->window()->grabWindow().copy(area.toRect()).save(file));
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), { QStringLiteral("--raw"), QStringLiteral("-q"), file });
    ASSERT_TRUE(zbar.waitForFinished(30000));
    EXPECT_EQ(zbar.exitCode(), 0) << zbar.readAllStandardError().toStdString();
    // The decoder reading back demoAddress shows the code holds the imported wallet's address.
    EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), demoAddress);

    // The displayed address must match in full, not in a shortened form.
    EXPECT_EQ(m_screens->text(QStringLiteral("addressDisplayText")), demoAddress) << "in full";
    // Clearing first means the clipboard check below can only pass because of this click.
    QGuiApplication::clipboard()->clear();
    m_screens->click(QStringLiteral("receiveAddress"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), demoAddress);
    EXPECT_EQ(m_screens->text(QStringLiteral("snackbarText")), QStringLiteral("Address copied"));
}

TEST_F(ReceiveScreenTest, WithoutAWalletOnlyNoWalletShows)
{
    start(/*withWallet=*/false);
    EXPECT_EQ(m_screens->text(QStringLiteral("noWallet")), QStringLiteral("No wallet"));
    // Without a wallet none of the address parts show; only the noWallet text does.
    EXPECT_FALSE(m_screens->shows(QStringLiteral("qrCode")));
    EXPECT_FALSE(m_screens->shows(QStringLiteral("receiveAddress")));
    EXPECT_FALSE(m_screens->shows(QStringLiteral("walletName")));
}

TEST_F(ReceiveScreenTest, AnAddressEditedInTheStoreIsNeverShownAndSendingIsClosed)
{
    // A run that imported the wallet; its record's address is changed behind its back since.
    makeApp(QStringLiteral("/home"));
    // The returned model supplies the id, name and creation time reused below.
    const WalletModel imported = runTask(m_app->providers().wallets().importWallet(
        QStringLiteral("Savings"), toSecretString(devnode::test::genesis::demoMnemonic)));
    // Saves a record with the same id, name and date but the recipient's address, so the stored
    // address differs from the one the import produced.
    runTask(m_app->providers().walletRepository().createWallet(
        WalletModel(imported.id(), imported.name(), devnode::test::genesis::recipient, imported.createdAt())));

    // Making the app again means the screens read the wallet back from the store, edited address
    // included.
    makeApp(QStringLiteral("/receive"));
    showScreens();
    ASSERT_TRUE(m_screens->reaches(QStringLiteral("/receive")));
    // The damage message may appear after the screen is reached, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return m_screens->text(QStringLiteral("addressProblem"))
                .startsWith(QStringLiteral("This wallet is damaged"));
        },
        uiPatienceMs));
    EXPECT_FALSE(m_screens->shows(QStringLiteral("qrCode")));
    EXPECT_FALSE(m_screens->shows(QStringLiteral("receiveAddress")));

    // The wallet detail page for the same id must also hide the address and show the damage text.
    m_app->router().go(QStringLiteral("/wallet/") + imported.id());
    ASSERT_TRUE(m_screens->reaches(QStringLiteral("/wallet/") + imported.id()));
    EXPECT_FALSE(m_screens->shows(QStringLiteral("walletAddress"))) << "nothing to copy";
    EXPECT_TRUE(
        m_screens->text(QStringLiteral("walletAddressProblem")).startsWith(QStringLiteral("This wallet is damaged")));

    m_app->router().go(QStringLiteral("/send"));
    ASSERT_TRUE(m_screens->reaches(QStringLiteral("/send")));
    EXPECT_TRUE(m_screens->text(QStringLiteral("walletProblem")).startsWith(QStringLiteral("This wallet is damaged")));
    // The continue button stays disabled, so no send can start from this wallet.
    EXPECT_FALSE(m_screens->control(QStringLiteral("continueButton"))->isEnabled());
}

} // namespace
} // namespace tesku::testing
