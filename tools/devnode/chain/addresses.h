#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tesku::devnode {

/// The chain's two address kinds: accounts ("tesku1…") and validator operators
/// ("teskuvaloper1…") over the same 20- or 32-byte ids.
class Addresses {
public:
    Addresses() = delete;

    static constexpr std::string_view accountPrefix = "tesku";
    static constexpr std::string_view valoperPrefix = "teskuvaloper";

    /// The id bytes of an account address, or nothing when it is not one.
    [[nodiscard]] static std::optional<std::vector<std::uint8_t>> accountId(std::string_view address);
    /// The id bytes of a validator operator address, or nothing when it is not one.
    [[nodiscard]] static std::optional<std::vector<std::uint8_t>> valoperId(std::string_view address);

    [[nodiscard]] static std::string account(std::span<const std::uint8_t> id);
    [[nodiscard]] static std::string valoper(std::span<const std::uint8_t> id);

    /// The account address of a 33-byte compressed secp256k1 public key.
    [[nodiscard]] static std::string fromPublicKey(std::span<const std::uint8_t> publicKey);

    /// The address the chain gives a module's own account: the first 20 bytes of SHA-256 of its name.
    [[nodiscard]] static std::string moduleAccount(std::string_view moduleName);

    /// The canonical (lower-case) text of a valid account address, or nothing.
    [[nodiscard]] static std::optional<std::string> canonicalAccount(std::string_view address);
    /// The account address behind a validator operator address, or nothing.
    [[nodiscard]] static std::optional<std::string> accountOfValoper(std::string_view valoperAddress);
};

} // namespace tesku::devnode
