/*
 * Checks key derivation against known serialised extended keys, and checks that malformed paths
 * and invalid private keys are refused. Each derived node is compared field by field with a
 * 78-byte Base58Check payload that a test helper decodes. Vector files supply most nodes, and two
 * nodes are checked inline without any file. Seeds from the mnemonic vectors feed the master-key
 * derivation, which ties the two derivation steps together.
 */
#include "core/crypto/bip32.h"
#include "core/crypto/mnemonic_service.h"
#include "core/encoding.h"
#include "core/error.h"

#include "base58.h"
#include "test_vectors.h"

#include <gtest/gtest.h>

namespace tesku {
namespace {

// Compares a derived node with the serialised extended keys a reference implementation gave.
void expectNodeMatches(
    const ExtendedPrivateKey& node, const std::string& xprv, const std::string& xpub, const std::string& path)
{
    // Both payloads use the standard layout: version in bytes 0..3, depth at 4, parent fingerprint
    // at 5..8, child number at 9..12, chain code at 13..44 and 33 bytes of key data at 45..77.
    const std::vector<std::uint8_t> privatePayload = test::decodeBase58Check(xprv);
    const std::vector<std::uint8_t> publicPayload = test::decodeBase58Check(xpub);
    ASSERT_EQ(privatePayload.size(), 78U);
    ASSERT_EQ(publicPayload.size(), 78U);
    const std::span<const std::uint8_t> payload(privatePayload);
    // Depth equals the number of path components, so "m" expects 0 and "m/0'" expects 1.
    EXPECT_EQ(payload[4], Bip32::parsePath(path).size()) << path << ": depth";
    EXPECT_EQ(toHex(node.chainCode.span()), toHex(payload.subspan(13, 32))) << path << ": chain code";
    // A private payload puts a zero byte before its 32-byte key, so the key itself starts at
    // offset 46.
    EXPECT_EQ(payload[45], 0) << path;
    EXPECT_EQ(toHex(node.privateKey.span()), toHex(payload.subspan(46, 32))) << path << ": private key";
    // The public key is recomputed from the private key rather than read from the node, so this
    // also checks the point multiplication and the compressed form.
    EXPECT_EQ(toHex(Bip32::publicKeyOf(node.privateKey.span())), toHex(std::span(publicPayload).subspan(45, 33)))
        << path << ": public key";
}

TEST(Bip32, KnownAnswers)
{
    // The root of this 16-byte seed and its first hardened child are checked without any vector
    // file.
    const std::vector<std::uint8_t> seed = fromHex("000102030405060708090a0b0c0d0e0f");
    expectNodeMatches(Bip32::derivePath(seed, "m"),
        "xprv9s21ZrQH143K3QTDL4LXw2F7HEK3wJUD2nW2nRk4stbPy6cq3jPPqjiChkVvvNKmPGJxWUtg6LnF5kejMRNNU3TGtRBeJgk33yuGBxrMPH"
        "i",
        "xpub661MyMwAqRbcFtXgS5sYJABqqG9YLmC4Q1Rdap9gSE8NqtwybGhePY2gZ29ESFjqJoCu1Rupje8YtGqsefD265TMg7usUDFdp6W1EGMcet"
        "8",
        "m");
    expectNodeMatches(Bip32::derivePath(seed, "m/0'"),
        "xprv9uHRZZhk6KAJC1avXpDAp4MDc3sQKNxDiPvvkX8Br5ngLNv1TxvUxt4cV1rGL5hj6KCesnDYUhd7oWgT11eZG7XnxHrnYeSvkzY7d2bhkJ"
        "7",
        "xpub68Gmy5EdvgibQVfPdqkBBCHxA5htiqg55crXYuXoQRKfDBFA1WEjWgP6LHhwBZeNK1VTsfTFUHCdrfp1bgwQ9xv5ski8PX9rL2dZXvgGDn"
        "w",
        "m/0'");
}

TEST(Bip32, PublicVectorsOneToFour)
{
    TESKU_LOAD_VECTORS_OR_SKIP(vectors, "bip32-vectors.json");
    std::size_t nodes = 0;
    for (const auto& vector : vectors.at("vectors")) {
        const std::vector<std::uint8_t> seed = fromHex(vector.at("seedHex").get<std::string>());
        for (const auto& entry : vector.at("chain")) {
            const std::string path = entry.at("path");
            expectNodeMatches(Bip32::derivePath(seed, path), entry.at("xprv"), entry.at("xpub"), path);
            ++nodes;
        }
    }
    // The total catches a vector file that loads but holds fewer entries: all its chains together
    // give 17 nodes.
    EXPECT_EQ(nodes, 17U);
}

TEST(Bip32, Bip39RootKeysMatchTheSeedVectors)
{
    TESKU_LOAD_VECTORS_OR_SKIP(vectors, "bip39-vectors.json");
    for (const auto& vector : vectors.at("english")) {
        // Each english entry is an array: index 2 holds the seed hex and index 3 the serialised
        // root private key. Only the chain code and the key are compared.
        const std::vector<std::uint8_t> root = test::decodeBase58Check(vector.at(3).get<std::string>());
        const ExtendedPrivateKey master = Bip32::masterFromSeed(fromHex(vector.at(2).get<std::string>()));
        EXPECT_EQ(toHex(master.chainCode.span()), toHex(std::span(root).subspan(13, 32)));
        EXPECT_EQ(toHex(master.privateKey.span()), toHex(std::span(root).subspan(46, 32)));
    }
}

TEST(Bip32, ParsesPathsAndRefusesMalformedOnes)
{
    EXPECT_EQ(Bip32::parsePath("m"), std::vector<std::uint32_t> {});
    // A trailing ' marks a hardened index by setting the top bit: 44' becomes 0x8000002C and 1200'
    // becomes 0x800004B0.
    EXPECT_EQ(Bip32::parsePath("m/44'/1200'/0'/0/0"),
        (std::vector<std::uint32_t> { 0x8000002CU, 0x800004B0U, 0x80000000U, 0U, 0U }));
    // h is accepted as a hardened mark too. The largest plain index, 2147483647, with the mark
    // gives 0xFFFFFFFF.
    EXPECT_EQ(Bip32::parsePath("m/2147483647h/1"), (std::vector<std::uint32_t> { 0xFFFFFFFFU, 1U }));
    // Refused: empty text, no leading m, empty or trailing components, non-digits, a doubled mark,
    // 2147483648 (the hardened bit given as a plain number), a sign, and a root other than m.
    for (const char* path : { "", "44'/0", "m/", "m//0", "m/x", "m/0''", "m/2147483648", "m/-1", "n/0", "m/0/" }) {
        EXPECT_THROW(static_cast<void>(Bip32::parsePath(path)), FormatError) << path;
    }
}

TEST(Bip32, RefusesInvalidPrivateKeys)
{
    // An all-zero scalar and a key one byte short both throw.
    EXPECT_THROW(static_cast<void>(Bip32::publicKeyOf(std::vector<std::uint8_t>(32, 0))), Error);
    EXPECT_THROW(static_cast<void>(Bip32::publicKeyOf(std::vector<std::uint8_t>(31, 1))), Error);
    // The curve order n itself is not a valid scalar.
    EXPECT_THROW(static_cast<void>(
                     Bip32::publicKeyOf(fromHex("fffffffffffffffffffffffffffffffebaaedce6af48a03bbfd25e8cd0364141"))),
        Error);
}

} // namespace
} // namespace tesku
