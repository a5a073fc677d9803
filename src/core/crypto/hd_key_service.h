#pragma once

#include "core/crypto/bip32.h"
#include "core/crypto/secret_bytes.h"

#include <string_view>
#include <vector>

namespace tesku {

/// The signing key pair of a wallet's single account.
struct KeyPair {
    SecretBytes privateKey;
    CompressedPublicKey publicKey;
};

/// Derives the key pair of the wallet's one account, "m/44'/1200'/0'/0/0", from its mnemonic.
/// Nothing is cached: every call starts again from the mnemonic, and every intermediate secret
/// (seed, chain codes, parent keys) is wiped before it returns.
class HDKeyService {
public:
    HDKeyService() = delete;

    /// Returns the account's 32-byte private key. The mnemonic is used exactly as given.
    [[nodiscard]] static SecretBytes derivePrivateKey(std::string_view mnemonic);

    /// Returns the account's 33-byte compressed public key.
    [[nodiscard]] static std::vector<std::uint8_t> derivePublicKey(std::string_view mnemonic);

    /// Returns both keys from one seed computation; a caller that needs both (every
    /// transaction) pays for the costly PBKDF2 step once.
    [[nodiscard]] static KeyPair deriveKeyPair(std::string_view mnemonic);
};

} // namespace tesku
