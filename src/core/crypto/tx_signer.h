#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace tesku {

using Signature = std::array<std::uint8_t, 64>;

/// Hashes and signs sign documents with secp256k1 ECDSA.
class TxSigner {
public:
    TxSigner() = delete;

    /// Returns SHA-256 of `bytes`.
    [[nodiscard]] static std::array<std::uint8_t, 32> sha256Hash(std::span<const std::uint8_t> bytes);

    /// Returns the 64-byte compact signature r || s (each 32 bytes big-endian) of `hash`, which
    /// is signed as given, not hashed again.
    ///
    /// Args:     hash:       the 32-byte message digest.
    ///           privateKey: the 32-byte secret scalar, in the range 1 to n - 1.
    /// Returns:  a deterministic (RFC 6979, HMAC-SHA256) signature with s in the lower half of
    ///           the curve order: signing the same hash twice gives the same bytes.
    /// Throws:   Error when `privateKey` is not a valid scalar.
    [[nodiscard]] static Signature sign(
        std::span<const std::uint8_t, 32> hash, std::span<const std::uint8_t> privateKey);
};

} // namespace tesku
