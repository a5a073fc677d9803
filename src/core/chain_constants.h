#pragma once

#include "tesku/build_config.h"

#include <cstdint>
#include <string_view>

/// The identity of the one chain this build serves, fixed at build time.
namespace tesku {

/// Chain id written into every sign document; differs between the devnet and mainnet builds.
inline constexpr std::string_view chainId = build::chainId;
inline constexpr std::string_view baseDenom = "ntesku";
inline constexpr std::string_view displayTicker = "TSK";
inline constexpr std::string_view accountAddressPrefix = "tesku";
inline constexpr std::string_view validatorAddressPrefix = "teskuvaloper";
inline constexpr std::string_view derivationPath = "m/44'/1200'/0'/0/0";
inline constexpr std::uint64_t gasLimit = 10'000'000'000'000ULL;

} // namespace tesku
