#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tesku::devnode {

/// BIP-173 bech32 of byte strings, written for the node alone so that a fault in the wallet's
/// own codec can never be masked by sharing it.
class Bech32 {
public:
    Bech32() = delete;

    struct Decoded {
        std::string prefix;
        std::vector<std::uint8_t> bytes;
    };

    /// Returns the bech32 text of `bytes` under `prefix` (lower case).
    [[nodiscard]] static std::string encode(std::string_view prefix, std::span<const std::uint8_t> bytes);

    /// Returns the prefix and bytes of a valid bech32 text (all lower or all upper case, good
    /// checksum, no stray padding bits), or nothing.
    [[nodiscard]] static std::optional<Decoded> decode(std::string_view text);
};

} // namespace tesku::devnode
