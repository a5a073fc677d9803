#pragma once

#include <array>
#include <string_view>

namespace tesku {

/// The 2048 words of the BIP-39 English list, in their standard (alphabetical) order.
extern const std::array<std::string_view, 2048> bip39EnglishWords;

} // namespace tesku
