#pragma once

#include <cstdint>
#include <span>

namespace tesku::pbkdf2 {

/// PBKDF2 (RFC 8018) with HMAC-SHA-512: fills `out` from `password` and `salt` after
/// `iterations` rounds. Used for the BIP-39 seed (2048 rounds).
///
/// The HMAC key schedule is computed once and each round costs exactly two SHA-512
/// compressions, the least PBKDF2 can do. Every intermediate buffer is wiped.
void hmacSha512(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt, std::uint32_t iterations,
    std::span<std::uint8_t> out);

/// PBKDF2 with HMAC-SHA-256, built the same way. Used for the PIN hash (100000 rounds).
void hmacSha256(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt, std::uint32_t iterations,
    std::span<std::uint8_t> out);

} // namespace tesku::pbkdf2
