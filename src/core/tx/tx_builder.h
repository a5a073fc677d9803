#pragma once

#include "core/tx/tx_message.h"

#include <cstdint>
#include <span>
#include <string>

namespace tesku {

/// Builds and signs transactions in the Cosmos SDK direct sign mode: one signer, gas limit
/// 10^13, no fee coins, no memo.
class TxBuilder {
public:
    TxBuilder() = delete;

    /// Returns the Base64 text of the signed TxRaw that carries `message`.
    ///
    /// Args:     accountNumber: the signer's account number on chain.
    ///           message:       the one message to carry.
    ///           privateKey:    the 32-byte secret key; only read, never copied.
    ///           publicKey:     the 33-byte compressed public key of `privateKey`.
    ///           sequence:      the signer's current sequence on chain.
    /// Throws:   Error when the private key is not a valid scalar.
    [[nodiscard]] static std::string buildAndSign(std::uint64_t accountNumber, const TxMessage& message,
        std::span<const std::uint8_t> privateKey, std::span<const std::uint8_t> publicKey, std::uint64_t sequence);

    /// The same for a transaction carrying all of `messages` in order under one signature.
    [[nodiscard]] static std::string buildAndSignMulti(std::uint64_t accountNumber,
        std::span<const TxMessage* const> messages, std::span<const std::uint8_t> privateKey,
        std::span<const std::uint8_t> publicKey, std::uint64_t sequence);

private:
    [[nodiscard]] static std::vector<std::uint8_t> buildTxBody(std::span<const TxMessage* const> messages);
    [[nodiscard]] static std::vector<std::uint8_t> buildAuthInfo(
        std::span<const std::uint8_t> publicKey, std::uint64_t sequence);
    [[nodiscard]] static std::vector<std::uint8_t> buildSignDoc(
        std::uint64_t accountNumber, std::span<const std::uint8_t> authInfo, std::span<const std::uint8_t> body);
    [[nodiscard]] static std::vector<std::uint8_t> buildTxRaw(std::span<const std::uint8_t> body,
        std::span<const std::uint8_t> authInfo, std::span<const std::uint8_t> signature);
};

} // namespace tesku
