#include "qml_test_setup.h"
#include "ui/tesku_wallet_app.h"

#include "in_memory_providers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tesku::testing {
namespace {

const QString demoPhrase = QStringLiteral("topic fan pipe tag knee service candy absent track remember settle warfare "
                                          "tobacco fatigue execute flame damage rather slot capable secret provide "
                                          "moon chicken");
const QString demoAddress = QStringLiteral("tesku13dzj0wfdf74qzr6stg0h6cs4mz3ejqwfcf3vhp");

/// The receive screen in the running wallet, offscreen, over stores in memory.
class ReceiveScreenTest : public ::testing::Test {
protected:
    void start(bool withWallet)
    {
        prepareQml();
        ProvidersConfig config = m_stores.config();
        OpenedStores stores { config.walletRepository, config.nodeRepository, QStringLiteral("/receive") };
        m_app = std::make_unique<TeskuWalletApp>(std::move(stores), std::move(config));
        if (withWallet) {
            runTask(m_app->providers().wallets().importWallet(QStringLiteral("Savings"), demoPhrase));
        }
        m_app->show();
        m_window = qobject_cast<QQuickWindow*>(m_app->engine().rootObjects().first());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window));
        auto* stack = m_window->findChild<QQuickItem*>(QStringLiteral("routerStackView"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !stack->property("busy").toBool(); }, uiPatienceMs));
        m_page = stack->property("currentItem").value<QQuickItem*>();
        ASSERT_NE(m_page, nullptr);
    }

    void TearDown() override
    {
        if (m_app) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !m_app->providers().nodeManager().isScanning(); }, uiPatienceMs));
        }
    }

    [[nodiscard]] QQuickItem* item(const char* name) const
    {
        return m_page->findChild<QQuickItem*>(QString::fromLatin1(name));
    }

    [[nodiscard]] bool shows(const char* name) const
    {
        const QQuickItem* found = item(name);
        return found != nullptr && found->isVisible();
    }

    InMemoryProviders m_stores;
    std::unique_ptr<TeskuWalletApp> m_app;
    QQuickWindow* m_window = nullptr;
    QQuickItem* m_page = nullptr;
};

TEST_F(ReceiveScreenTest, TheQrCodeReadsBackAsTheAddressAndTheAddressCopiesItself)
{
    start(/*withWallet=*/true);
    EXPECT_FALSE(shows("noWallet"));
    EXPECT_EQ(item("walletName")->property("text").toString(), QStringLiteral("Savings"));
    EXPECT_EQ(item("copyHint")->property("text").toString(), QStringLiteral("Tap address to copy"));
    EXPECT_TRUE(shows("qrCard"));

    const QQuickItem* qr = item("qrCode");
    ASSERT_NE(qr, nullptr);
    EXPECT_EQ(qr->width(), 220);
    const QRectF area = qr->mapRectToScene(QRectF(0, 0, qr->width(), qr->height()));
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QString file = directory.filePath(QStringLiteral("receive.png"));
    ASSERT_TRUE(m_window->grabWindow().copy(area.toRect()).save(file));
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), { QStringLiteral("--raw"), QStringLiteral("-q"), file });
    ASSERT_TRUE(zbar.waitForFinished(30000));
    EXPECT_EQ(zbar.exitCode(), 0) << zbar.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), demoAddress);

    QQuickItem* address = item("receiveAddress");
    EXPECT_EQ(item("addressDisplayText")->property("text").toString(), demoAddress) << "in full";
    QGuiApplication::clipboard()->clear();
    const QPointF centre = address->mapToScene(QPointF(address->width() / 2, address->height() / 2));
    QTest::mouseClick(m_window, Qt::LeftButton, {}, centre.toPoint());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), demoAddress);
}

TEST_F(ReceiveScreenTest, WithoutAWalletOnlyNoWalletShows)
{
    start(/*withWallet=*/false);
    EXPECT_TRUE(shows("noWallet"));
    EXPECT_EQ(item("noWallet")->property("text").toString(), QStringLiteral("No wallet"));
    EXPECT_FALSE(shows("qrCard"));
    EXPECT_FALSE(shows("receiveAddress"));
}

} // namespace
} // namespace tesku::testing
