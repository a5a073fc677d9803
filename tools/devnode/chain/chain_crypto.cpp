/*
 * Hashes with OpenSSL's one-shot EVP digest and verifies ECDSA signatures with libsecp256k1, all
 * through static helpers. Hashing throws on any OpenSSL failure, while verify only answers true or
 * false. Every verify call shares one lazily created secp256k1 context.
 */
#include "chain/chain_crypto.h"

#include <openssl/evp.h>
#include <secp256k1.h>

#include <memory>
#include <stdexcept>

namespace tesku::devnode {

namespace {

constexpr std::size_t publicKeySize = 33;
constexpr std::size_t signatureSize = 64;

// Hashes in one call and also checks that the algorithm wrote exactly N bytes, so an N that does
// not match the algorithm throws instead of returning a partly filled array.
template <std::size_t N> std::array<std::uint8_t, N> digest(const EVP_MD* algorithm, std::span<const std::uint8_t> data)
{
    std::array<std::uint8_t, N> out {};
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), out.data(), &length, algorithm, nullptr) != 1 || length != N) {
        throw std::runtime_error("digest failed");
    }
    return out;
}

struct ContextDeleter {
    void operator()(secp256k1_context* context) const noexcept { secp256k1_context_destroy(context); }
};

const secp256k1_context* verifyContext()
{
    // Created on the first call, with thread-safe static initialisation, and destroyed at exit by
    // ContextDeleter. A context with no flags is enough for parsing and verifying.
    static const std::unique_ptr<secp256k1_context, ContextDeleter> context(
        secp256k1_context_create(SECP256K1_CONTEXT_NONE));
    return context.get();
}

} // namespace

ChainCrypto::Hash256 ChainCrypto::sha256(std::span<const std::uint8_t> data)
{
    return digest<32>(EVP_sha256(), data);
}

ChainCrypto::Hash256 ChainCrypto::sha256(std::string_view text)
{
    return sha256(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

ChainCrypto::Hash160 ChainCrypto::hash160(std::span<const std::uint8_t> data)
{
    const Hash256 inner = sha256(data);
    return digest<20>(EVP_ripemd160(), inner);
}

bool ChainCrypto::verify(std::span<const std::uint8_t> publicKey, std::span<const std::uint8_t> hash,
    std::span<const std::uint8_t> signature)
{
    // Wrong lengths return false before libsecp256k1 sees the data, since the compact parser reads
    // a fixed 64 bytes.
    if (publicKey.size() != publicKeySize || hash.size() != 32 || signature.size() != signatureSize) {
        return false;
    }
    const secp256k1_context* context = verifyContext();
    secp256k1_pubkey key;
    secp256k1_ecdsa_signature parsed;
    // Each step must return 1, and the chain stops at the first parse failure.
    // secp256k1_ecdsa_verify itself rejects signatures that are not in lower-S form.
    return secp256k1_ec_pubkey_parse(context, &key, publicKey.data(), publicKey.size()) == 1
        && secp256k1_ecdsa_signature_parse_compact(context, &parsed, signature.data()) == 1
        && secp256k1_ecdsa_verify(context, &parsed, hash.data(), &key) == 1;
}

std::string ChainCrypto::hexUpper(std::span<const std::uint8_t> data)
{
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::string out;
    out.reserve(data.size() * 2);
    for (const std::uint8_t byte : data) {
        // High nibble first: byte 171 (0xAB) gives 'A' from 171 >> 4 = 10, then 'B' from 171 & 15
        // = 11.
        out += digits[byte >> 4];
        out += digits[byte & 15];
    }
    return out;
}

} // namespace tesku::devnode
