#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tesku {

/// Returns the protobuf bytes of a Coin: denomination (field 1) and decimal amount (field 2).
[[nodiscard]] std::vector<std::uint8_t> encodeCoin(std::string_view denom, std::string_view amount);

} // namespace tesku
