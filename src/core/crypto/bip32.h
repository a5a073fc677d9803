#pragma once

#include "core/crypto/secret_bytes.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tesku {

/// A BIP-32 node: a secp256k1 private key and its chain code, both wiped on destruction.
struct ExtendedPrivateKey {
    SecretBytes privateKey { 32 };
    SecretBytes chainCode { 32 };
};

using CompressedPublicKey = std::array<std::uint8_t, 33>;

/// BIP-32 hierarchical derivation of secp256k1 private keys.
class Bip32 {
public:
    Bip32() = delete;

    /// Indices at or above this one are hardened.
    static constexpr std::uint32_t hardenedOffset = 0x8000'0000U;

    /// Returns the master node of `seed` (HMAC-SHA512 keyed with "Bitcoin seed").
    /// Throws Error in the negligible case that the master key is not a valid scalar.
    [[nodiscard]] static ExtendedPrivateKey masterFromSeed(std::span<const std::uint8_t> seed);

    /// Returns the child `index` of `parent` (hardened for index >= hardenedOffset).
    /// Throws Error in the negligible case that the child key is invalid.
    [[nodiscard]] static ExtendedPrivateKey deriveChild(const ExtendedPrivateKey& parent, std::uint32_t index);

    /// Returns the node at `path` below the master node of `seed`.
    /// `path` reads "m/44'/1200'/0'/0/0": "m", then indices, "'" or "h" marking hardened ones.
    /// Throws FormatError for a malformed path.
    [[nodiscard]] static ExtendedPrivateKey derivePath(std::span<const std::uint8_t> seed, std::string_view path);

    /// Returns the indices of `path`, hardened ones with hardenedOffset added.
    /// Throws FormatError for a malformed path.
    [[nodiscard]] static std::vector<std::uint32_t> parsePath(std::string_view path);

    /// Returns the compressed public key of the 32-byte `privateKey`.
    /// Throws Error when `privateKey` is not a valid secp256k1 scalar.
    [[nodiscard]] static CompressedPublicKey publicKeyOf(std::span<const std::uint8_t> privateKey);
};

} // namespace tesku
