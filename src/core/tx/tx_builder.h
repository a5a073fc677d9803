#pragma once

#include "core/crypto/hd_key_service.h"
#include "core/tx/tx_message.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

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
    ///           keys:          the signer's keys; the private key is only read, never copied.
    ///                          One argument, so the secret key can never take the place of the
    ///                          public key that goes on chain.
    ///           sequence:      the signer's current sequence on chain.
    /// Throws:   Error when the private key is not a valid scalar.
    [[nodiscard]] static std::string buildAndSign(
        std::uint64_t accountNumber, const TxMessage& message, const KeyPair& keys, std::uint64_t sequence);

    /// The same for a transaction carrying all of `messages` in order under one signature.
    [[nodiscard]] static std::string buildAndSignMulti(std::uint64_t accountNumber,
        std::span<const TxMessage* const> messages, const KeyPair& keys, std::uint64_t sequence);

private:
    /// The encoded parts a signature covers, named so they never trade places.
    struct SignedParts {
        std::vector<std::uint8_t> body;
        std::vector<std::uint8_t> authInfo;
    };

    [[nodiscard]] static std::vector<std::uint8_t> buildTxBody(std::span<const TxMessage* const> messages);
    [[nodiscard]] static std::vector<std::uint8_t> buildAuthInfo(
        std::span<const std::uint8_t> publicKey, std::uint64_t sequence);
    [[nodiscard]] static std::vector<std::uint8_t> buildSignDoc(std::uint64_t accountNumber, const SignedParts& parts);
    [[nodiscard]] static std::vector<std::uint8_t> buildTxRaw(
        const SignedParts& parts, std::span<const std::uint8_t> signature);
};

} // namespace tesku
