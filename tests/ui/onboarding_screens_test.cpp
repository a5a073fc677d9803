#include "qml_test_setup.h"
#include "ui/controllers/backup_mnemonic_controller.h"
#include "ui/tesku_wallet_app.h"

#include "in_memory_providers.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace tesku::testing {
namespace {

const QString demoPhrase = QStringLiteral("topic fan pipe tag knee service candy absent track remember settle warfare "
                                          "tobacco fatigue execute flame damage rather slot capable secret provide "
                                          "moon chicken");
const QString demoAddress = QStringLiteral("tesku13dzj0wfdf74qzr6stg0h6cs4mz3ejqwfcf3vhp");

/// The whole wallet offscreen from its first run, over stores in memory, clicked through as a
/// person would: by the controls' names on the page on top.
class OnboardingScreensTest : public ::testing::Test {
protected:
    void start(const QString& initialRoute)
    {
        prepareQml();
        ProvidersConfig config = m_stores.config();
        OpenedStores stores { config.walletRepository, config.nodeRepository, initialRoute };
        m_app = std::make_unique<TeskuWalletApp>(std::move(stores), std::move(config));
        m_app->show();
        m_window = qobject_cast<QQuickWindow*>(m_app->engine().rootObjects().first());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window));
        m_stack = m_window->findChild<QQuickItem*>(QStringLiteral("routerStackView"));
    }

    void TearDown() override
    {
        if (m_app) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !m_app->providers().nodeManager().isScanning(); }, uiPatienceMs));
        }
    }

    /// The layer above the pages where popups and dialogs live.
    static QQuickItem* overlayOf(QQuickWindow* window)
    {
        for (QQuickItem* child : window->contentItem()->childItems()) {
            if (child->inherits("QQuickOverlay")) {
                return child;
            }
        }
        return window->contentItem();
    }

    /// The item `name` in the visual tree under `root` (a repeater's items have no QObject parent).
    static QQuickItem* findItem(QQuickItem* root, const QString& name)
    {
        for (QQuickItem* child : root->childItems()) {
            if (child->objectName() == name) {
                return child;
            }
            if (QQuickItem* found = findItem(child, name)) {
                return found;
            }
        }
        return nullptr;
    }

    /// The control `name` on the page on top, once the page has settled.
    [[nodiscard]] QQuickItem* control(const QString& name) const
    {
        QQuickItem* found = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] {
                auto* page = m_stack->property("currentItem").value<QQuickItem*>();
                found = page != nullptr && !m_stack->property("busy").toBool() ? findItem(page, name) : nullptr;
                if (found == nullptr) {
                    // Dialogs open above every page, in the window's overlay.
                    found = findItem(overlayOf(m_window), name);
                }
                return found != nullptr && found->isVisible();
            },
            uiPatienceMs);
        EXPECT_TRUE(shown) << "no visible " << name.toStdString() << " on " << path().toStdString();
        return shown ? found : nullptr;
    }

    /// Scrolls the list or page that holds `item` until it is in view, as a person would.
    static void scrollTo(QQuickItem* item)
    {
        for (QQuickItem* parent = item->parentItem(); parent != nullptr; parent = parent->parentItem()) {
            if (!parent->inherits("QQuickFlickable")) {
                continue;
            }
            const qreal y = item->mapToItem(parent, QPointF(0, 0)).y() + parent->property("contentY").toReal();
            const qreal most = std::max(0.0, parent->property("contentHeight").toReal() - parent->height());
            parent->setProperty("contentY", std::clamp(y - (parent->height() - item->height()) / 2, 0.0, most));
            return;
        }
    }

    void click(const QString& name) const
    {
        QQuickItem* item = control(name);
        ASSERT_NE(item, nullptr);
        scrollTo(item);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centre.toPoint());
    }

    void typeInto(const QString& name, const QString& text) const
    {
        click(name);
        for (const QChar character : text) {
            QTest::keyClick(m_window, character.toLatin1());
        }
    }

    void pressPad(const QString& digits) const
    {
        for (const QChar digit : digits) {
            click(QStringLiteral("padKey") + digit);
        }
    }

    [[nodiscard]] QString path() const { return m_app->router().currentPath(); }

    [[nodiscard]] bool reaches(const QString& expected) const
    {
        return QTest::qWaitFor([&] { return path() == expected; }, uiPatienceMs);
    }

    /// From the welcome screen through the name, restoring the demo phrase; then the PIN step.
    void restoreDemoThroughTheName() const
    {
        click(QStringLiteral("importExistingWalletButton"));
        click(QStringLiteral("pastePhraseTab"));
        typeInto(QStringLiteral("pasteArea"), demoPhrase);
        click(QStringLiteral("importButton"));
        ASSERT_TRUE(reaches(QStringLiteral("/onboarding/name")));
        click(QStringLiteral("continueButton"));
    }

    InMemoryProviders m_stores;
    std::unique_ptr<TeskuWalletApp> m_app;
    QQuickWindow* m_window = nullptr;
    QQuickItem* m_stack = nullptr;
};

TEST_F(OnboardingScreensTest, ANewWalletIsBackedUpNamedProtectedAndOpened)
{
    m_stores.biometrics->available = false;
    start(QStringLiteral("/onboarding/create"));
    click(QStringLiteral("createNewWalletButton"));
    ASSERT_TRUE(reaches(QStringLiteral("/onboarding/backup")));
    click(QStringLiteral("writtenDownCheckBox"));
    click(QStringLiteral("continueButton"));

    auto* page = m_stack->property("currentItem").value<QQuickItem*>();
    auto* backup = page->property("controller").value<BackupMnemonicController*>();
    ASSERT_NE(backup, nullptr);
    const QString asked = backup->words().at(backup->position() - 1);
    typeInto(QStringLiteral("checkAnswerField"), QStringLiteral("wrong"));
    QTest::keyClick(m_window, Qt::Key_Return);
    EXPECT_EQ(control(QStringLiteral("checkError"))->property("text").toString(),
        QStringLiteral("Incorrect word. Please try again."));
    QQuickItem* answer = control(QStringLiteral("checkAnswerField"));
    answer->setProperty("text", QString());
    typeInto(QStringLiteral("checkAnswerField"), asked.toUpper());
    QTest::keyClick(m_window, Qt::Key_Return);
    ASSERT_TRUE(reaches(QStringLiteral("/onboarding/name")));

    click(QStringLiteral("continueButton"));
    ASSERT_TRUE(reaches(QStringLiteral("/onboarding/pin")));
    pressPad(QStringLiteral("135790"));
    pressPad(QStringLiteral("135790"));
    ASSERT_TRUE(reaches(QStringLiteral("/home")));
    ASSERT_EQ(m_app->providers().wallets().wallets().size(), 1U);
    EXPECT_EQ(m_app->providers().wallets().wallets().front().name(), QStringLiteral("My Wallet"));
    EXPECT_EQ(runTask(m_app->providers().wallets().getMnemonic(m_app->providers().wallets().wallets().front().id())),
        backup->words().join(u' '));
}

TEST_F(OnboardingScreensTest, TheDemoWalletIsRestoredAndASecondOneSkipsThePad)
{
    start(QStringLiteral("/onboarding/create"));
    restoreDemoThroughTheName();
    ASSERT_TRUE(reaches(QStringLiteral("/onboarding/pin")));
    pressPad(QStringLiteral("246810"));
    pressPad(QStringLiteral("246810"));
    click(QStringLiteral("skipBiometricsButton"));
    ASSERT_TRUE(reaches(QStringLiteral("/home")));
    EXPECT_EQ(m_app->providers().wallets().activeWallet()->address(), demoAddress);
    EXPECT_FALSE(runTask(m_app->providers().secureStorage()->isBiometricEnabled()));

    static_cast<void>(m_app->router().push(QStringLiteral("/onboarding/create")));
    EXPECT_TRUE(control(QStringLiteral("backButton")) != nullptr) << "a way back to home";
    restoreDemoThroughTheName();
    ASSERT_TRUE(reaches(QStringLiteral("/home"))) << "no pad with a PIN already set";
    EXPECT_EQ(m_app->providers().wallets().wallets().size(), 2U);
}

} // namespace
} // namespace tesku::testing
