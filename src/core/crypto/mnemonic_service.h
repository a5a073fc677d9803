#pragma once

#include "core/crypto/secret_bytes.h"
#include "core/crypto/secret_string.h"

#include <span>
#include <string_view>

namespace tesku {

/// Makes and checks BIP-39 mnemonics (English word list) and turns them into seeds.
class MnemonicService {
public:
    MnemonicService() = delete;

    /// Returns a new 24-word mnemonic from 256 bits of the system's secure random source.
    /// Throws Error when the random source fails.
    [[nodiscard]] static SecretString generate();

    /// Returns true when `mnemonic` is a BIP-39 English mnemonic of 12, 15, 18, 21 or 24 words,
    /// separated by single blanks, with a matching checksum. Never throws.
    [[nodiscard]] static bool validate(std::string_view mnemonic) noexcept;

    /// Returns the mnemonic that encodes `entropy` (16, 20, 24, 28 or 32 bytes).
    /// Throws Error for any other length.
    [[nodiscard]] static SecretString fromEntropy(std::span<const std::uint8_t> entropy);

    /// Returns the entropy that `mnemonic` encodes. Throws Error ("Invalid mnemonic") for any
    /// text that `validate` refuses.
    [[nodiscard]] static SecretBytes toEntropy(std::string_view mnemonic);

    /// Returns the 64-byte BIP-39 seed of `mnemonic` exactly as given (no normalisation):
    /// PBKDF2-HMAC-SHA512, salt "mnemonic" + `passphrase`, 2048 rounds. The wallet itself
    /// always uses the empty passphrase.
    [[nodiscard]] static SecretBytes toSeed(std::string_view mnemonic, std::string_view passphrase = {});
};

} // namespace tesku
