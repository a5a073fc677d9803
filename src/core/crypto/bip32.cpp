/*
 * Derives secp256k1 private keys along a BIP-32 path: HMAC-SHA512 of the seed gives the master
 * node, and each index then gives a child keyed by its parent's chain code. derivePath parses the
 * whole path before touching the seed, then folds deriveChild over the indices starting from the
 * master node. HMAC outputs and key buffers are held in SecretBytes. publicKeyOf serves both the
 * non-hardened child step and callers that need a public key.
 */
#include "core/crypto/bip32.h"

#include "core/crypto/hashes.h"
#include "core/crypto/secp256k1_context.h"
#include "core/error.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace tesku {

namespace {

constexpr std::string_view masterKeyHmacKey = "Bitcoin seed";
constexpr std::size_t keySize = 32;
constexpr const char* malformedPath = "Malformed derivation path";

// Splits an HMAC-SHA512 output into a node: left half the key, right half the chain code.
ExtendedPrivateKey nodeFromHmac(std::span<const std::uint8_t, 64> hmac)
{
    ExtendedPrivateKey node;
    std::copy_n(hmac.begin(), keySize, node.privateKey.data());
    std::copy_n(hmac.begin() + keySize, keySize, node.chainCode.data());
    return node;
}

void appendBigEndian(std::span<std::uint8_t> out, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i) {
        out[i] = static_cast<std::uint8_t>(value >> (8 * (3 - i)));
    }
}

} // namespace

ExtendedPrivateKey Bip32::masterFromSeed(std::span<const std::uint8_t> seed)
{
    SecretBytes hmac(64);
    const auto* key = reinterpret_cast<const std::uint8_t*>(masterKeyHmacKey.data());
    hashes::hmacSha512({ key, masterKeyHmacKey.size() }, seed, hmac.span().first<64>());
    ExtendedPrivateKey master = nodeFromHmac(hmac.span().first<64>());
    // The library refuses a zero key or one not below the curve order.
    if (secp256k1_ec_seckey_verify(secp256k1Context(), master.privateKey.data()) != 1) {
        throw Error("Seed gives an invalid master key");
    }
    return master;
}

ExtendedPrivateKey Bip32::deriveChild(const ExtendedPrivateKey& parent, std::uint32_t index)
{
    // Data: 0x00 || parent key || index for hardened children, public key || index otherwise.
    SecretBytes data(1 + keySize + 4);
    if (index >= hardenedOffset) {
        // Both layouts fill the first 33 bytes, a zero byte plus the 32-byte key or the 33-byte
        // compressed public key, so the index always lands at offset 33.
        data.data()[0] = 0;
        std::copy_n(parent.privateKey.data(), keySize, data.data() + 1);
    } else {
        const CompressedPublicKey publicKey = publicKeyOf(parent.privateKey.span());
        std::copy(publicKey.begin(), publicKey.end(), data.data());
    }
    // Index 44' (0x8000002C) is written as 80 00 00 2C.
    appendBigEndian(data.span().subspan(1 + keySize), index);

    SecretBytes hmac(64);
    hashes::hmacSha512(parent.chainCode.span(), data.span(), hmac.span().first<64>());
    // child key = parse256(IL) + parent key (mod n); invalid when IL >= n or the sum is zero.
    ExtendedPrivateKey child;
    // The child key starts as a copy of the parent key and the tweak below adds the HMAC's left
    // half to it in place; the right half becomes the child's chain code.
    std::copy_n(parent.privateKey.data(), keySize, child.privateKey.data());
    std::copy_n(hmac.data() + keySize, keySize, child.chainCode.data());
    if (secp256k1_ec_seckey_tweak_add(secp256k1Context(), child.privateKey.data(), hmac.data()) != 1) {
        throw Error("Key derivation gave an invalid child key");
    }
    return child;
}

std::vector<std::uint32_t> Bip32::parsePath(std::string_view path)
{
    if (path.empty() || path.front() != 'm') {
        throw FormatError(malformedPath);
    }
    std::vector<std::uint32_t> indices;
    std::string_view rest = path.substr(1);
    // Each pass consumes one "/N" component with an optional hardened mark; "m" alone yields no
    // indices, so derivePath returns the master node itself.
    while (!rest.empty()) {
        if (rest.front() != '/') {
            throw FormatError(malformedPath);
        }
        rest.remove_prefix(1);
        std::uint32_t index = 0;
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), index);
        // Rejects an empty or non-numeric component ("m//0", a trailing "/"), a number too large
        // for 32 bits, and a number already at hardenedOffset, which would overlap the hardened
        // range.
        if (error != std::errc {} || end == rest.data() || index >= hardenedOffset) {
            throw FormatError(malformedPath);
        }
        rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
        // "m/44'/0" parses to 0x8000002C, 0.
        if (!rest.empty() && (rest.front() == '\'' || rest.front() == 'h' || rest.front() == 'H')) {
            index += hardenedOffset;
            rest.remove_prefix(1);
        }
        indices.push_back(index);
    }
    return indices;
}

ExtendedPrivateKey Bip32::derivePath(std::span<const std::uint8_t> seed, std::string_view path)
{
    const std::vector<std::uint32_t> indices = parsePath(path);
    ExtendedPrivateKey node = masterFromSeed(seed);
    for (const std::uint32_t index : indices) {
        node = deriveChild(node, index);
    }
    return node;
}

CompressedPublicKey Bip32::publicKeyOf(std::span<const std::uint8_t> privateKey)
{
    if (privateKey.size() != keySize) {
        throw Error("A private key has 32 bytes");
    }
    secp256k1_pubkey point;
    if (secp256k1_ec_pubkey_create(secp256k1Context(), &point, privateKey.data()) != 1) {
        throw Error("Invalid private key");
    }
    CompressedPublicKey publicKey {};
    // Passes the buffer size in; the library writes back the serialized length, 33 for a
    // compressed key.
    std::size_t length = publicKey.size();
    secp256k1_ec_pubkey_serialize(secp256k1Context(), publicKey.data(), &length, &point, SECP256K1_EC_COMPRESSED);
    return publicKey;
}

} // namespace tesku
