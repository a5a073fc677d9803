#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tesku::devnode {

/// The hashing and signature checks the chain applies to transactions.
class ChainCrypto {
public:
    ChainCrypto() = delete;

    using Hash256 = std::array<std::uint8_t, 32>;
    using Hash160 = std::array<std::uint8_t, 20>;

    [[nodiscard]] static Hash256 sha256(std::span<const std::uint8_t> data);
    [[nodiscard]] static Hash256 sha256(std::string_view text);

    /// RIPEMD-160 of SHA-256: the 20-byte account id of a secp256k1 public key.
    [[nodiscard]] static Hash160 hash160(std::span<const std::uint8_t> data);

    /// True when `signature` (64 bytes, r then s) signs `hash` under the 33-byte compressed
    /// `publicKey`. A signature whose s lies in the upper half of the order is refused, as the
    /// chain refuses malleable signatures; so is any input of the wrong length.
    [[nodiscard]] static bool verify(std::span<const std::uint8_t> publicKey, std::span<const std::uint8_t> hash,
        std::span<const std::uint8_t> signature);

    /// Upper-case hexadecimal, the form of transaction hashes.
    [[nodiscard]] static std::string hexUpper(std::span<const std::uint8_t> data);
};

} // namespace tesku::devnode
