#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace tesku::hashes {

using Sha256Digest = std::array<std::uint8_t, 32>;
using Ripemd160Digest = std::array<std::uint8_t, 20>;

/// Returns SHA-256 of `data`.
[[nodiscard]] Sha256Digest sha256(std::span<const std::uint8_t> data);

/// Returns RIPEMD-160 of `data`.
[[nodiscard]] Ripemd160Digest ripemd160(std::span<const std::uint8_t> data);

/// Writes HMAC-SHA-512 of `data` under `key` into `out` (64 bytes). The output is usually
/// secret (key material), so the caller provides a buffer it controls and wipes.
void hmacSha512(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data, std::span<std::uint8_t, 64> out);

/// Fills `out` with bytes from the operating system's cryptographically secure generator.
/// Throws Error when the generator fails.
void randomBytes(std::span<std::uint8_t> out);

} // namespace tesku::hashes
