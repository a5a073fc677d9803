/*
 * Drives the onboarding controllers directly against a router over the app's routes, with no QML:
 * the backup word check, the import grid and paste box, the wallet name, and the PIN pad over
 * stores in memory. Each test starts on /onboarding/create; a controller that finishes pushes the
 * next route, and `topArgument` reads the extras it passed on. `SetPinTest` builds its providers
 * after the router is set up and checks the stores through them.
 */
#include "state/wallets_notifier.h"
#include "storage/auth_service.h"
#include "storage/secure_storage_service.h"
#include "ui/app/app_routes.h"
#include "ui/onboarding/backup_mnemonic_controller.h"
#include "ui/onboarding/import_wallet_controller.h"
#include "ui/onboarding/name_wallet_controller.h"
#include "ui/onboarding/set_pin_controller.h"

#include "ui/nav/router.h"

#include "in_memory_providers.h"
#include "wait_until.h"

#include <gtest/gtest.h>

namespace tesku::testing {
namespace {

// A valid phrase (a public test vector) and the same words with a broken checksum.
const QString phrase = QStringLiteral(
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon "
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon art");
// Twenty-four words, so only the checksum rule can refuse it.
const QString badChecksum = QStringLiteral(
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon "
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon");
// The backup test needs its seventh word to be "candy" and its sixth "service"; the import test
// relies on its fourth word "tag" and last word "chicken".
const QString demoPhrase = QStringLiteral("topic fan pipe tag knee service candy absent track remember settle warfare "
                                          "tobacco fatigue execute flame damage rather slot capable secret provide "
                                          "moon chicken");

class OnboardingTest : public ::testing::Test {
protected:
    // Gives every test a stack of depth 1 to compare against.
    void SetUp() override { m_router.go(QStringLiteral("/onboarding/create")); }

    /// The extra the top page was opened with, as its controller receives it.
    [[nodiscard]] QVariant topArgument(const char* name) const
    {
        // The top page is at `depth() - 1`; a name it was not given yields an invalid QVariant.
        return m_router.page(m_router.depth() - 1).arguments.value(QString::fromLatin1(name));
    }

    Router m_router { appRouteTable() };
};

TEST_F(OnboardingTest, TheBackupCheckAsksOneWordUntilItIsRight)
{
    // The backup page is pushed so that a wrong answer can be seen to leave the router on it.
    static_cast<void>(m_router.push(QStringLiteral("/onboarding/backup")));
    // The picker returns index 6, so the asked position is 7, the word "candy".
    BackupMnemonicController backup(m_router, demoPhrase, [] { return 6; });
    EXPECT_EQ(backup.words().size(), 24);
    EXPECT_FALSE(backup.checking());
    backup.confirmWrittenDown();
    EXPECT_TRUE(backup.writtenDown());
    backup.startCheck();
    EXPECT_TRUE(backup.checking());
    EXPECT_EQ(backup.position(), 7);

    // "service" is the sixth word, next to the asked one.
    backup.verify(QStringLiteral("service"));
    EXPECT_EQ(backup.error(), QStringLiteral("Incorrect word. Please try again."));
    EXPECT_EQ(backup.position(), 7) << "the same word is asked again";
    EXPECT_EQ(m_router.currentPath(), QStringLiteral("/onboarding/backup"));

    // Case and the surrounding spaces are ignored, and the right word moves on to naming.
    backup.verify(QStringLiteral("  CANDY "));
    EXPECT_EQ(m_router.currentPath(), QStringLiteral("/onboarding/name"));
    EXPECT_EQ(topArgument("mnemonic"), demoPhrase);
}

TEST_F(OnboardingTest, EveryBackupShowsANewPhrase)
{
    const BackupMnemonicController first(m_router);
    const BackupMnemonicController second(m_router);
    EXPECT_EQ(first.words().size(), 24);
    // Two controllers built alike must not share a phrase.
    EXPECT_NE(first.words(), second.words());
}

TEST_F(OnboardingTest, APhrasePastedIntoAnyFieldFillsTheGrid)
{
    ImportWalletController import(m_router);
    import.editWord(6, QStringLiteral("  ") + demoPhrase + QStringLiteral(" extra words "));
    EXPECT_EQ(import.words(), demoPhrase.split(u' '));
    EXPECT_TRUE(import.suggestions().isEmpty());

    import.editWord(3, QStringLiteral("ab"));
    // Five wordlist words starting with the prefix, in wordlist order; "absent" is not listed yet
    // is accepted below.
    EXPECT_EQ(import.suggestions(), QStringList({ "abandon", "ability", "able", "about", "above" }));
    EXPECT_EQ(import.suggestionField(), 3);
    // Choosing returns the next field's index, 4 after field 3.
    EXPECT_EQ(import.chooseSuggestion(QStringLiteral("absent")), 4) << "the focus moves on";
    EXPECT_EQ(import.words().at(3), QStringLiteral("absent"));
    EXPECT_TRUE(import.suggestions().isEmpty());
    import.editWord(23, QStringLiteral("zo"));
    // Field 23 is the last, so -1 says there is no field to move to.
    EXPECT_EQ(import.chooseSuggestion(QStringLiteral("zone")), -1) << "nothing after the last field";
    import.editWord(23, QString());
    EXPECT_TRUE(import.suggestions().isEmpty());

    import.editWord(3, QString());
    import.importPhrase();
    EXPECT_EQ(import.error(), QStringLiteral("Please fill in all 24 words"));
    import.editWord(3, QStringLiteral("Tag"));
    EXPECT_TRUE(import.error().isEmpty());
    import.editWord(23, QStringLiteral("CHICKEN "));
    import.importPhrase();
    EXPECT_EQ(m_router.currentPath(), QStringLiteral("/onboarding/name"));
    EXPECT_EQ(topArgument("mnemonic"), demoPhrase);
}

TEST_F(OnboardingTest, APastedPhraseNeedsExactlyTwentyFourWordsAndAValidChecksum)
{
    ImportWalletController import(m_router);
    import.setPasteMode(true);
    const QStringList words = phrase.split(u' ');
    const struct {
        QString pasted;
        QString error;
    } refused[] = {
        { words.mid(0, 23).join(u' '), QStringLiteral("Seed phrase must be exactly 24 words (got 23)") },
        { QString(), QStringLiteral("Seed phrase must be exactly 24 words (got 1)") },
        { badChecksum, QStringLiteral("Invalid seed phrase") },
    };
    // Each refusal is checked after its own import, so the messages do not pile up.
    for (const auto& [pasted, error] : refused) {
        import.editPastedText(pasted);
        import.importPhrase();
        EXPECT_EQ(import.error(), error);
    }
    import.setPasteMode(false);
    EXPECT_TRUE(import.error().isEmpty()) << "switching clears the error";
    import.setPasteMode(true);
    EXPECT_EQ(import.pastedText(), badChecksum) << "the text stays";

    import.editPastedText(QStringLiteral("\n ") + words.mid(0, 12).join(QStringLiteral("  ")) + u'\n'
        + words.mid(12).join(u' ').toUpper() + u'\n');
    import.importPhrase();
    EXPECT_EQ(m_router.currentPath(), QStringLiteral("/onboarding/name"));
    EXPECT_EQ(topArgument("mnemonic"), phrase) << "single spaces, lower case";
}

TEST_F(OnboardingTest, TheNameIsRequiredAndTrimmed)
{
    NameWalletController name(m_router, phrase);
    EXPECT_EQ(name.name(), QStringLiteral("My Wallet")) << "a name to accept as it is";
    // A name of only whitespace is refused and nothing is pushed.
    name.editName(QStringLiteral("  \t"));
    name.submit();
    EXPECT_EQ(name.error(), QStringLiteral("Please enter a name"));
    EXPECT_EQ(m_router.depth(), 1);
    name.editName(QStringLiteral("  Savings  "));
    name.submit();
    EXPECT_EQ(m_router.currentPath(), QStringLiteral("/onboarding/pin"));
    // The name passed on is trimmed, and the phrase is passed along with it.
    EXPECT_EQ(topArgument("name"), QStringLiteral("Savings"));
    EXPECT_EQ(topArgument("mnemonic"), phrase);
}

class SetPinTest : public OnboardingTest {
protected:
    void SetUp() override
    {
        OnboardingTest::SetUp();
        // Built per test from fresh in-memory stores, so no PIN or wallet carries over.
        m_providers = std::make_unique<Providers>(m_stores.config());
    }

    std::unique_ptr<SetPinController> controller(const QString& mnemonic = phrase)
    {
        // Every controller names its wallet "Main" and reaches the stores through the same
        // providers.
        return std::make_unique<SetPinController>(m_providers->authService(), *m_providers->secureStorage(),
            m_providers->wallets(), m_router, mnemonic, QStringLiteral("Main"));
    }

    static void press(SetPinController& pin, const QString& digits)
    {
        for (const QChar digit : digits) {
            // Each character goes in as its digit value, one press each.
            pin.pressDigit(digit.digitValue());
        }
    }

    InMemoryProviders m_stores;
    std::unique_ptr<Providers> m_providers;
};

TEST_F(SetPinTest, TheSecondEntryMustMatchTheFirst)
{
    auto pin = controller();
    EXPECT_EQ(pin->heading(), QStringLiteral("Create a 6-digit PIN"));
    press(*pin, QStringLiteral("123456"));
    EXPECT_EQ(pin->heading(), QStringLiteral("Confirm your PIN"));
    EXPECT_EQ(pin->digitCount(), 0);
    // "65" then Backspace leaves "6"; "54321" completes "654321", which differs from "123456".
    press(*pin, QStringLiteral("65"));
    pin->pressBackspace();
    EXPECT_EQ(pin->digitCount(), 1);
    press(*pin, QStringLiteral("54321"));
    EXPECT_EQ(pin->error(), QStringLiteral("PINs do not match. Try again."));
    EXPECT_EQ(pin->heading(), QStringLiteral("Create a 6-digit PIN"));
    EXPECT_EQ(pin->digitCount(), 0);
    // A mismatch stores no PIN and starts over at the creating heading.
    EXPECT_FALSE(runTask(m_providers->authService().isPinSet()));
}

TEST_F(SetPinTest, MatchingEntriesSetThePinAddTheWalletAndOfferTheFingerprint)
{
    auto pin = controller();
    press(*pin, QStringLiteral("314159"));
    // The six digits "314159" complete the confirmation and reset the pad, so the seventh press
    // finds it busy and adds nothing.
    press(*pin, QStringLiteral("3141597"));
    EXPECT_EQ(pin->digitCount(), 0) << "a seventh digit does nothing";
    // The fingerprint offer appears while the controller is still busy and waits for an answer.
    ASSERT_TRUE(waitUntil([&] { return pin->offeringBiometrics(); }));
    EXPECT_TRUE(pin->busy());
    pin->answerBiometricOffer(true);
    ASSERT_TRUE(waitUntil([&] { return m_router.currentPath() == QStringLiteral("/home"); }));
    // Accepting the offer must store the PIN, enable biometrics and add the one wallet before
    // /home.
    EXPECT_TRUE(runTask(m_providers->authService().verifyPin(QStringLiteral("314159"))));
    EXPECT_TRUE(runTask(m_providers->secureStorage()->isBiometricEnabled()));
    ASSERT_EQ(m_providers->wallets().wallets().size(), 1U);
    EXPECT_EQ(m_providers->wallets().wallets().front().name(), QStringLiteral("Main"));
}

TEST_F(SetPinTest, WithAPinSetTheWalletIsAddedWithoutThePad)
{
    runTask(m_providers->authService().createPin(QStringLiteral("271828")));
    auto pin = controller();
    // With a PIN already set, the wallet is added and /home reached without any digit pressed.
    runTask(pin->addWhenPinSet());
    EXPECT_EQ(m_router.currentPath(), QStringLiteral("/home"));
    EXPECT_EQ(m_providers->wallets().wallets().size(), 1U);
}

TEST_F(SetPinTest, AFailedImportShowsItsTextWithThePad)
{
    runTask(m_providers->authService().createPin(QStringLiteral("271828")));
    // The box store is made to fail after the PIN exists, so only adding the wallet fails.
    m_stores.boxes->setFailing(true);
    auto pin = controller();
    pin->opened();
    ASSERT_TRUE(waitUntil([&] { return !pin->error().isEmpty(); }));
    EXPECT_FALSE(pin->busy());
    EXPECT_TRUE(pin->error().startsWith(QStringLiteral("Exception: "))) << pin->error().toStdString();
    // The router was never pushed in this test, so it stays on the route set in `SetUp`.
    EXPECT_EQ(m_router.currentPath(), QStringLiteral("/onboarding/create"));
}

} // namespace
} // namespace tesku::testing
