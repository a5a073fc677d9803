/*
 * Exercises LibsecretStore through the KeyringTest fixture's m_secrets and m_schema. A write to an
 * existing key replaces its value, an empty value reads back as empty rather than absent, and
 * removing a key that was never written is accepted. Two stores built on one schema see the same
 * items. removeAll deletes only the items of its own schema.
 */
#include "keyring_test.h"
#include "plain_text.h"

namespace tesku {
namespace {

using testing::plainText;
using testing::runTask;

class LibsecretStoreTest : public testing::KeyringTest { };

TEST_F(LibsecretStoreTest, ReadsWritesAndDeletesOneItemPerKey)
{
    // The long mnemonic with non-ASCII characters and an emoji checks that values round-trip
    // exactly.
    const QString mnemonic = QStringLiteral("canal zebra ünïcødé 💰 ") + QString(300, QLatin1Char('w'));
    EXPECT_EQ(plainText(runTask(m_secrets->read(QStringLiteral("mnemonic_1")))), std::nullopt);
    runTask(m_secrets->write(QStringLiteral("mnemonic_1"), toSecretString(QStringLiteral("first"))));
    runTask(m_secrets->write(QStringLiteral("mnemonic_1"), toSecretString(mnemonic)));
    // An empty secret is stored as an item and reads back as an empty QString, not nullopt, even
    // after another key is removed.
    runTask(m_secrets->write(QStringLiteral("mnemonic_2"), SecretString()));
    EXPECT_EQ(plainText(runTask(m_secrets->read(QStringLiteral("mnemonic_1")))), mnemonic);
    EXPECT_EQ(plainText(runTask(m_secrets->read(QStringLiteral("mnemonic_2")))), QString());

    runTask(m_secrets->remove(QStringLiteral("mnemonic_1")));
    runTask(m_secrets->remove(QStringLiteral("never written")));
    EXPECT_EQ(plainText(runTask(m_secrets->read(QStringLiteral("mnemonic_1")))), std::nullopt);
    EXPECT_EQ(plainText(runTask(m_secrets->read(QStringLiteral("mnemonic_2")))), QString());
}

TEST_F(LibsecretStoreTest, TwoStoresOfOneSchemaSeeTheSameItems)
{
    runTask(m_secrets->write(QStringLiteral("pin_hash"), toSecretString(QStringLiteral("h"))));
    LibsecretStore second(m_schema);
    EXPECT_EQ(plainText(runTask(second.read(QStringLiteral("pin_hash")))), QStringLiteral("h"));
}

TEST_F(LibsecretStoreTest, RemoveAllDeletesOursAndLeavesAnotherApplicationsItems)
{
    // A schema name extended by a suffix counts as another application; its item is removed at the
    // end of the case.
    LibsecretStore otherApplication(m_schema + ".Other");
    runTask(otherApplication.write(QStringLiteral("pin_hash"), toSecretString(QStringLiteral("theirs"))));
    for (const char* key : { "pin_hash", "pin_salt", "mnemonic_1", "biometric_enabled" }) {
        runTask(m_secrets->write(QString::fromLatin1(key), toSecretString(QStringLiteral("ours"))));
    }
    runTask(m_secrets->removeAll());
    for (const char* key : { "pin_hash", "pin_salt", "mnemonic_1", "biometric_enabled" }) {
        EXPECT_EQ(plainText(runTask(m_secrets->read(QString::fromLatin1(key)))), std::nullopt) << key;
    }
    EXPECT_EQ(plainText(runTask(otherApplication.read(QStringLiteral("pin_hash")))), QStringLiteral("theirs"));
    runTask(otherApplication.removeAll());
}

} // namespace
} // namespace tesku
