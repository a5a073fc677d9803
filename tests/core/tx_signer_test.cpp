/*
 * Checks the secp256k1 transaction signer against known answers and must-refuse keys. The known
 * answers are a fixed message signed with key 1, the SHA-256 of "abc", and two JSON vector files
 * that give a digest or message, a private key and the expected signature. The must-refuse keys
 * are three keys the signer has to reject. The helpers turn hex in and out, so each expectation is
 * a plain comparison of hex strings.
 */
#include "core/crypto/tx_signer.h"
#include "core/encoding.h"
#include "core/error.h"

#include "test_vectors.h"

#include <gtest/gtest.h>

#include <string>

namespace tesku {
namespace {

// Assumes hashHex decodes to at least 32 bytes, since the span takes exactly 32 from its start. A
// key written "01" becomes 62 zeros then "01", a 32-byte key of value 1.
std::string signHex(const std::string& hashHex, const std::string& privateKeyHex)
{
    const std::vector<std::uint8_t> hash = fromHex(hashHex);
    // Reference vectors write short keys without leading zeros.
    const std::vector<std::uint8_t> privateKey = fromHex(std::string(64 - privateKeyHex.size(), '0') + privateKeyHex);
    return toHex(TxSigner::sign(std::span<const std::uint8_t, 32>(hash.data(), 32), privateKey));
}

std::string sha256Hex(const std::string& text)
{
    // Hashes the string's characters as raw bytes, with no terminator.
    return toHex(TxSigner::sha256Hash(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
}

TEST(TxSigner, KnownAnswers)
{
    // RFC 6979 style vectors on secp256k1 (hash = SHA-256 of the message), low-S form.
    const std::string message = "Everything should be made as simple as possible, but not simpler.";
    EXPECT_EQ(signHex(sha256Hex(message), "01"),
        "33a69cd2065432a30f3d1ce4eb0d59b8ab58c74f27c41a7fdb5696ad4e6108c96f807982866f785d3f6418d24163ddae117b7db4d5fdf0"
        "071de069fa54342262");
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(TxSigner, TinySecp256k1Vectors)
{
    TESKU_LOAD_VECTORS_OR_SKIP(vectors, "secp256k1-ecdsa-tiny-secp256k1.json");
    std::size_t checked = 0;
    for (const auto& vector : vectors.at("valid")) {
        ASSERT_EQ(signHex(vector.at("m"), vector.at("d")), vector.at("signature").get<std::string>())
            << vector.value("description", "");
        ++checked;
    }
    // The count proves the loop saw the whole file; an emptied or shortened vector file would
    // otherwise pass.
    EXPECT_EQ(checked, 2020U);
}

TEST(TxSigner, Rfc6979Vectors)
{
    TESKU_LOAD_VECTORS_OR_SKIP(vectors, "secp256k1-ecdsa-bitcoinjs-lib.json");
    const auto& valid = vectors.at("valid").at("ecdsa");
    // Guards the same way against a shorter file.
    ASSERT_EQ(valid.size(), 7U);
    for (const auto& vector : valid) {
        const auto& signature = vector.at("signature");
        // The expected form is r followed by s, so the signer's output is compared as one hex
        // string against the two joined.
        EXPECT_EQ(signHex(sha256Hex(vector.at("message")), vector.at("d")),
            signature.at("r").get<std::string>() + signature.at("s").get<std::string>())
            << vector.at("message");
    }
}

TEST(TxSigner, RefusesKeysOutsideTheScalarRange)
{
    const std::vector<std::uint8_t> hash(32, 1);
    const std::span<const std::uint8_t, 32> digest(hash.data(), 32);
    // Three keys must each throw Error: zero, the secp256k1 group order itself, and a 31-byte key.
    // static_cast<void> discards the nodiscard result.
    EXPECT_THROW(static_cast<void>(TxSigner::sign(digest, std::vector<std::uint8_t>(32, 0))), Error);
    EXPECT_THROW(static_cast<void>(TxSigner::sign(
                     digest, fromHex("fffffffffffffffffffffffffffffffebaaedce6af48a03bbfd25e8cd0364141"))),
        Error);
    EXPECT_THROW(static_cast<void>(TxSigner::sign(digest, std::vector<std::uint8_t>(31, 1))), Error);
}

} // namespace
} // namespace tesku
