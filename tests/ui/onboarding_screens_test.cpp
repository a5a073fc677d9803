/*
 * Drives the whole wallet offscreen over in-memory stores and walks the onboarding paths by
 * clicking named controls on the top page. The first path creates a wallet through the backup and
 * word check, the name and the PIN. The second checks that word numbers and field labels stay
 * visible once text is typed. The third restores the demo phrase twice, and the second restore
 * goes straight home because a PIN is already set. start must run before any helper, since each
 * one goes through m_screens.
 */
#include "state/wallets_notifier.h"
#include "storage/secure_storage_service.h"
#include "ui/onboarding/backup_mnemonic_controller.h"

#include "in_memory_app_test.h"
#include "plain_text.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include "example_genesis.h"

namespace tesku::testing {
namespace {

using devnode::test::genesis::demoAddress;

/// The whole wallet offscreen from its first run, over stores in memory, clicked through as a
/// person would: by the controls' names on the page on top.
class OnboardingScreensTest : public InMemoryAppTest {
protected:
    void start(const QString& initialRoute)
    {
        // The app is built at the given route before its screens are shown, so the helpers find
        // the first page.
        makeApp(initialRoute);
        showScreens();
    }

    void click(const QString& name) const { m_screens->click(name); }
    void typeInto(const QString& name, const QString& text) const { m_screens->typeInto(name, text); }
    void pressPad(const QString& digits) const { m_screens->pressPad(digits); }
    [[nodiscard]] QQuickItem* control(const QString& name) const { return m_screens->control(name); }
    [[nodiscard]] bool reaches(const QString& expected) const { return m_screens->reaches(expected); }

    /// From the welcome screen through the name, restoring the demo phrase; then the PIN step.
    void restoreDemoThroughTheName() const
    {
        click(QStringLiteral("importExistingWalletButton"));
        // Field 24 exists and field 25 is not shown: the grid holds exactly 24 words.
        EXPECT_NE(control(QStringLiteral("wordField24")), nullptr) << "a field for each word of a phrase";
        EXPECT_FALSE(m_screens->shows(QStringLiteral("wordField25")));
        // The paste tab takes the whole phrase in one area instead of a field per word.
        click(QStringLiteral("pastePhraseTab"));
        typeInto(QStringLiteral("pasteArea"), devnode::test::genesis::demoMnemonic);
        click(QStringLiteral("importButton"));
        // A failed ASSERT here only returns from this helper, so callers check the next route
        // again themselves.
        ASSERT_TRUE(reaches(QStringLiteral("/onboarding/name")));
        // Continues with the prefilled name.
        click(QStringLiteral("continueButton"));
    }
};

TEST_F(OnboardingScreensTest, ANewWalletIsBackedUpNamedProtectedAndOpened)
{
    // With biometrics unavailable the PIN confirmation leads straight home; the third test, which
    // leaves them available, has to click skipBiometricsButton.
    m_stores.biometrics->available = false;
    start(QStringLiteral("/onboarding/create"));
    click(QStringLiteral("createNewWalletButton"));
    ASSERT_TRUE(reaches(QStringLiteral("/onboarding/backup")));
    click(QStringLiteral("writtenDownCheckBox"));
    click(QStringLiteral("continueButton"));

    auto* backup = m_screens->topController<BackupMnemonicController>();
    ASSERT_NE(backup, nullptr);
    // position() counts from 1, so position 3 asks for words()[2].
    const QString asked = backup->words().at(backup->position() - 1);
    // A wrong word submitted with Return must show the error and keep the check open.
    typeInto(QStringLiteral("checkAnswerField"), QStringLiteral("wrong"));
    QTest::keyClick(m_screens->window(), Qt::Key_Return);
    EXPECT_EQ(control(QStringLiteral("checkError"))->property("text").toString(),
        QStringLiteral("Incorrect word. Please try again."));
    QQuickItem* answer = control(QStringLiteral("checkAnswerField"));
    // The field is emptied through its text property so that the right answer is checked on its
    // own.
    answer->setProperty("text", QString());
    // Upper case still passes, so the check ignores letter case.
    typeInto(QStringLiteral("checkAnswerField"), asked.toUpper());
    QTest::keyClick(m_screens->window(), Qt::Key_Return);
    ASSERT_TRUE(reaches(QStringLiteral("/onboarding/name")));

    click(QStringLiteral("continueButton"));
    ASSERT_TRUE(reaches(QStringLiteral("/onboarding/pin")));
    // Dot 6 exists and dot 7 is not shown: a PIN has exactly six digits.
    EXPECT_NE(control(QStringLiteral("pinDot6")), nullptr) << "a dot for each digit of a PIN";
    EXPECT_FALSE(m_screens->shows(QStringLiteral("pinDot7")));
    // The first entry sets the PIN and the second confirms it.
    pressPad(QStringLiteral("135790"));
    pressPad(QStringLiteral("135790"));
    ASSERT_TRUE(reaches(QStringLiteral("/home")));
    ASSERT_EQ(m_app->providers().wallets().wallets().size(), 1U);
    EXPECT_EQ(m_app->providers().wallets().wallets().front().name(), QStringLiteral("My Wallet"));
    // The kept phrase equals the words shown on the backup page joined by single spaces.
    EXPECT_EQ(plainText(runTask(
                  m_app->providers().wallets().getMnemonic(m_app->providers().wallets().wallets().front().id()))),
        backup->words().join(u' '));
}

TEST_F(OnboardingScreensTest, LabelsStayBesideTheTextTyped)
{
    start(QStringLiteral("/onboarding/create"));
    click(QStringLiteral("importExistingWalletButton"));
    typeInto(QStringLiteral("wordField2"), QStringLiteral("abandon"));
    // findItem searches inside the word field for its number label.
    QQuickItem* number = ScreenDriver::findItem(control(QStringLiteral("wordField2")), QStringLiteral("wordNumber"));
    ASSERT_NE(number, nullptr);
    EXPECT_TRUE(number->isVisible()) << "the word's number outlives the typing";
    // Numbers match the field names from 1, so wordField2 shows "2.".
    EXPECT_EQ(number->property("text").toString(), QStringLiteral("2."));

    click(QStringLiteral("pastePhraseTab"));
    typeInto(QStringLiteral("pasteArea"), devnode::test::genesis::demoMnemonic);
    click(QStringLiteral("importButton"));
    ASSERT_TRUE(reaches(QStringLiteral("/onboarding/name")));
    // The name field comes prefilled with the default name.
    EXPECT_EQ(m_screens->text(QStringLiteral("walletNameField")), QStringLiteral("My Wallet"));
    EXPECT_TRUE(m_screens->shows(QStringLiteral("walletNameLabel"))) << "the filled field still says what it is";
    EXPECT_EQ(m_screens->text(QStringLiteral("walletNameLabel")), QStringLiteral("Wallet Name"));
}

TEST_F(OnboardingScreensTest, TheDemoWalletIsRestoredAndASecondOneSkipsThePad)
{
    start(QStringLiteral("/onboarding/create"));
    restoreDemoThroughTheName();
    ASSERT_TRUE(reaches(QStringLiteral("/onboarding/pin")));
    pressPad(QStringLiteral("246810"));
    pressPad(QStringLiteral("246810"));
    // Skipping leaves biometrics off, which the check below confirms.
    click(QStringLiteral("skipBiometricsButton"));
    ASSERT_TRUE(reaches(QStringLiteral("/home")));
    EXPECT_EQ(m_app->providers().wallets().activeWallet()->address(), demoAddress);
    EXPECT_FALSE(runTask(m_app->providers().secureStorage()->isBiometricEnabled()));

    // The pushed page's result is discarded; the page is only opened over home.
    static_cast<void>(m_app->router().push(QStringLiteral("/onboarding/create")));
    EXPECT_TRUE(control(QStringLiteral("backButton")) != nullptr) << "a way back to home";
    restoreDemoThroughTheName();
    // Both restores use the same phrase, and each one still adds a wallet.
    ASSERT_TRUE(reaches(QStringLiteral("/home"))) << "no pad with a PIN already set";
    EXPECT_EQ(m_app->providers().wallets().wallets().size(), 2U);
}

} // namespace
} // namespace tesku::testing
