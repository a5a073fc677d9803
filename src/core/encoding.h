#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tesku {

/// Returns `bytes` in standard Base64 (RFC 4648 alphabet, "=" padding).
[[nodiscard]] std::string toBase64(std::span<const std::uint8_t> bytes);

/// Returns `bytes` as lower-case hexadecimal.
[[nodiscard]] std::string toHex(std::span<const std::uint8_t> bytes);

/// Returns the bytes of a hexadecimal text (either case). Throws FormatError for an odd
/// length or a character that is not a hexadecimal digit.
[[nodiscard]] std::vector<std::uint8_t> fromHex(std::string_view hex);

} // namespace tesku
