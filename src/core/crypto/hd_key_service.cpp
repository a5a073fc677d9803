/*
 * Turns a mnemonic into the account key pair, going through seed, derivationPath and public key;
 * each single-key method runs the whole derivation.
 */
#include "core/crypto/hd_key_service.h"

#include "core/chain_constants.h"
#include "core/crypto/mnemonic_service.h"

namespace tesku {

KeyPair HDKeyService::deriveKeyPair(std::string_view mnemonic)
{
    // The seed lives only inside this lambda and is destroyed once the account node is derived.
    ExtendedPrivateKey account = [&] {
        const SecretBytes seed = MnemonicService::toSeed(mnemonic);
        return Bip32::derivePath(seed.span(), derivationPath);
    }();
    const CompressedPublicKey publicKey = Bip32::publicKeyOf(account.privateKey.span());
    return KeyPair { std::move(account.privateKey), publicKey };
}

SecretBytes HDKeyService::derivePrivateKey(std::string_view mnemonic)
{
    return deriveKeyPair(mnemonic).privateKey;
}

std::vector<std::uint8_t> HDKeyService::derivePublicKey(std::string_view mnemonic)
{
    const CompressedPublicKey publicKey = deriveKeyPair(mnemonic).publicKey;
    return { publicKey.begin(), publicKey.end() };
}

} // namespace tesku
