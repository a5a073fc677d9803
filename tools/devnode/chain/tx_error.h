#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace tesku::devnode {

/// A transaction refused by a check or failed in execution: the chain's code, its codespace
/// and the log text it reports.
class TxError : public std::runtime_error {
public:
    TxError(std::uint32_t code, std::string codespace, const std::string& log)
        : std::runtime_error(log)
        , m_code(code)
        , m_codespace(std::move(codespace))
    {
    }

    /// An error of the SDK's own codespace, which carries most of the transaction checks.
    static TxError sdk(std::uint32_t code, const std::string& log) { return TxError(code, "sdk", log); }

    [[nodiscard]] std::uint32_t code() const noexcept { return m_code; }
    [[nodiscard]] const std::string& codespace() const noexcept { return m_codespace; }

private:
    std::uint32_t m_code;
    std::string m_codespace;
};

/// The SDK's error codes that the node's checks raise.
namespace sdkcode {
inline constexpr std::uint32_t txDecode = 2;
inline constexpr std::uint32_t unauthorized = 4;
inline constexpr std::uint32_t insufficientFunds = 5;
inline constexpr std::uint32_t invalidAddress = 7;
inline constexpr std::uint32_t invalidPubKey = 8;
inline constexpr std::uint32_t unknownAddress = 9;
inline constexpr std::uint32_t invalidCoins = 10;
inline constexpr std::uint32_t outOfGas = 11;
inline constexpr std::uint32_t memoTooLarge = 12;
inline constexpr std::uint32_t noSignatures = 15;
inline constexpr std::uint32_t invalidRequest = 18;
inline constexpr std::uint32_t invalidType = 29;
inline constexpr std::uint32_t txTimeoutHeight = 30;
inline constexpr std::uint32_t unknownExtensionOptions = 31;
inline constexpr std::uint32_t wrongSequence = 32;
} // namespace sdkcode

} // namespace tesku::devnode
