#include "core/crypto/bip32.h"
#include "core/crypto/hd_key_service.h"
#include "core/crypto/mnemonic_service.h"
#include "core/crypto/secret_bytes.h"
#include "core/encoding.h"
#include "wipe_recorder.h"

#include <gtest/gtest.h>

#include <vector>

namespace tesku {
namespace {

constexpr const char* abandonArt = "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon "
                                   "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon "
                                   "abandon abandon abandon art";

TEST(HDKeyService, DerivesTheAccountKeyOfTheWalletPath)
{
    const KeyPair pair = HDKeyService::deriveKeyPair(abandonArt);
    // The account node walked step by step through the public BIP-32 primitives.
    const SecretBytes seed = MnemonicService::toSeed(abandonArt);
    ExtendedPrivateKey node = Bip32::masterFromSeed(seed.span());
    for (const std::uint32_t index :
        { 44U | Bip32::hardenedOffset, 1200U | Bip32::hardenedOffset, 0U | Bip32::hardenedOffset, 0U, 0U }) {
        node = Bip32::deriveChild(node, index);
    }
    EXPECT_EQ(toHex(pair.privateKey.span()), toHex(node.privateKey.span()));
    EXPECT_EQ(toHex(pair.publicKey), toHex(Bip32::publicKeyOf(node.privateKey.span())));
    EXPECT_TRUE(pair.publicKey[0] == 0x02 || pair.publicKey[0] == 0x03);
}

TEST(HDKeyService, SingleAndPairedDerivationsAgreeAndRepeat)
{
    const KeyPair pair = HDKeyService::deriveKeyPair(abandonArt);
    const SecretBytes privateKey = HDKeyService::derivePrivateKey(abandonArt);
    const std::vector<std::uint8_t> publicKey = HDKeyService::derivePublicKey(abandonArt);
    ASSERT_EQ(privateKey.size(), 32U);
    ASSERT_EQ(publicKey.size(), 33U);
    EXPECT_EQ(toHex(privateKey.span()), toHex(pair.privateKey.span()));
    EXPECT_EQ(toHex(publicKey), toHex(pair.publicKey));
    EXPECT_EQ(toHex(HDKeyService::derivePrivateKey(abandonArt).span()), toHex(privateKey.span()));
}

// Every secret buffer a derivation creates (seed, chain codes, parent keys, HMAC outputs) is
// zero when it is released.
TEST(HDKeyService, WipesEveryIntermediateSecret)
{
    const testing::WipeRecorder wipes;
    {
        const KeyPair pair = HDKeyService::deriveKeyPair(abandonArt);
    }
    // seed + salt, master (key, chain code, HMAC), five children (key, chain code, HMAC, data), the result
    EXPECT_GE(wipes.releases().size(), 20U);
    EXPECT_TRUE(wipes.allWiped());
}

TEST(SecretBytes, MovesLeaveNothingBehind)
{
    SecretBytes first(std::vector<std::uint8_t> { 1, 2, 3 });
    SecretBytes second = std::move(first);
    EXPECT_EQ(first.size(), 0U); // NOLINT(bugprone-use-after-move): the moved-from state is the subject
    EXPECT_EQ(first.data(), nullptr);
    EXPECT_EQ(toHex(second.span()), "010203");
    second.wipe();
    EXPECT_EQ(toHex(second.span()), "000000");
}

} // namespace
} // namespace tesku
