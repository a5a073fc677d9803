#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tesku {

/// Derives, checks and converts the chain's bech32 addresses.
class AddressService {
public:
    AddressService() = delete;

    /// Returns the account address ("tesku1…", 44 characters) of a 33-byte compressed public key:
    /// bech32 of RIPEMD-160(SHA-256(key)). Throws Error for a key of another length.
    [[nodiscard]] static std::string fromPublicKey(std::span<const std::uint8_t> publicKey);

    /// Returns the account address of the wallet that `mnemonic` encodes.
    [[nodiscard]] static std::string fromMnemonic(std::string_view mnemonic);

    /// Returns true only for a canonical account address of this chain: lower case, prefix
    /// "tesku1", a valid BIP-173 checksum and exactly 32 data words (a 20-byte account id).
    /// Never throws. Callers trim the text first.
    [[nodiscard]] static bool validate(std::string_view text) noexcept;

    /// Returns the validator operator address ("teskuvaloper1…") of the same key as a bech32
    /// address. Throws Error when `address` is not valid bech32.
    [[nodiscard]] static std::string toValoperAddress(std::string_view address);

    /// Regroups `data` from `fromBits`-bit values into `toBits`-bit values (the BIP-173 step).
    /// With `pad`, a last partial group is zero-filled; without, left-over bits are dropped.
    /// Throws Error ("Invalid value: N") for a value that does not fit in `fromBits` bits.
    [[nodiscard]] static std::vector<std::uint8_t> convertBits(
        std::span<const std::uint8_t> data, unsigned fromBits, unsigned toBits, bool pad);
};

} // namespace tesku
