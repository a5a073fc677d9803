#pragma once

#include "tesku_tx.pb.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tesku::devnode::test {

/// A secp256k1 test key with its compressed public key and account address.
struct TestKey {
    std::array<std::uint8_t, 32> secret {};
    std::vector<std::uint8_t> publicKey;
    std::string address;
    std::string valoperAddress;

    /// A fixed key made from one seed byte, so every run uses the same accounts.
    [[nodiscard]] static TestKey fromSeed(std::uint8_t seed);
};

/// How a test transaction is signed, and what is deliberately wrong with it.
struct SignOptions {
    std::string chainId = "tesku-devnet";
    std::uint64_t accountNumber = 0;
    std::uint64_t sequence = 0;
    /// Replace s by n − s: the same signature in its malleable form.
    bool highS = false;
    /// Sign with this key (and announce its public key) instead of the signer's own.
    const TestKey* impostor = nullptr;
};

/// Builds and signs transactions the way the chain defines them, with libprotobuf and
/// libsecp256k1 only, so the node is tested against an encoder other than the wallet's.
class TxFactory {
public:
    TxFactory() = delete;

    [[nodiscard]] static wire::Any pack(const std::string& typeUrl, const google::protobuf::Message& message);

    /// The serialized TxRaw of `messages` signed in direct mode with gas 10^13 and no fee.
    [[nodiscard]] static std::string signedTx(
        const TestKey& signer, const std::vector<wire::Any>& messages, const SignOptions& options);

    [[nodiscard]] static wire::Any send(const std::string& from, const std::string& to, const std::string& amount);
    [[nodiscard]] static wire::Any vote(std::uint64_t proposal, const std::string& voter, std::int32_t option);
    [[nodiscard]] static wire::Any unjail(const std::string& valoper);
    [[nodiscard]] static wire::Any grant(const std::string& granter, const std::string& grantee,
        const std::string& msgType, std::int64_t expirationSeconds);
    [[nodiscard]] static wire::Any deposit(const std::string& participant, const std::string& amount);
    [[nodiscard]] static wire::Any withdraw(const std::string& participant, const std::string& amount);
};

} // namespace tesku::devnode::test
