/*
 * Checks bech32 against the BIP-173 vector set and fixed known answers, and the AddressService
 * functions built on it. An account address is derived from a public key or a mnemonic, and
 * validate must accept only the canonical lowercase tesku form of a 20-byte account id. The
 * operator address keeps the same data words under the teskuvaloper prefix, and convertBits
 * regroups bits between 8-bit bytes and 5-bit words, checking each input value's range. The
 * generator point's compressed public key ties the derived address to a witness program the
 * BIP-173 examples also use.
 */
#include "core/crypto/address_service.h"
#include "core/crypto/bech32.h"
#include "core/crypto/hd_key_service.h"
#include "core/encoding.h"
#include "core/error.h"

#include "test_vectors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace tesku {
namespace {

// Passes each character through unsigned char so std::tolower never sees a negative value.
std::string lowerCase(std::string text)
{
    std::transform(
        text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The public key of the generator point, whose RIPEMD-160(SHA-256) is the witness program of
// BIP-173's first valid segwit address (751e76e8…).
const std::vector<std::uint8_t> generatorPublicKey
    = fromHex("0279be667ef9dcbbac55a06295ce870b07029bfcdb2dce28d959f2815b16f81798");

// The tesku address of the generator key, shared by several tests as a known valid address.
std::string generatorAddress()
{
    return AddressService::fromPublicKey(generatorPublicKey);
}

TEST(Bech32, Bip173ValidAndInvalidStrings)
{
    TESKU_LOAD_VECTORS_OR_SKIP(vectors, "bip173-vectors.json");
    // Every valid string must decode and encode back to its lowercase form, since encode always
    // writes lowercase.
    for (const auto& text : vectors.at("validBech32")) {
        const bech32::Decoded decoded = bech32::decode(text.get<std::string>());
        EXPECT_EQ(bech32::encode(decoded.hrp, decoded.words), lowerCase(text)) << text;
    }
    for (const auto& invalid : vectors.at("invalidBech32")) {
        // An invalid case is given either as raw bytes in hex, turned here into a byte string, or
        // as a plain string.
        const std::string text = invalid.contains("bytesHex")
                                     ? [&] {
                                           const auto bytes = fromHex(invalid.at("bytesHex").get<std::string>());
                                           return std::string(bytes.begin(), bytes.end());
                                       }()
                                     : invalid.at("string").get<std::string>();
        EXPECT_THROW(static_cast<void>(bech32::decode(text)), Error) << invalid.at("reason");
    }
    // Only segwit cases marked as invalid at the bech32 level must fail to decode; the rest break
    // segwit rules that decode does not check.
    for (const auto& invalid : vectors.at("invalidSegwit")) {
        if (invalid.at("bech32Level").get<bool>()) {
            EXPECT_THROW(static_cast<void>(bech32::decode(invalid.at("address").get<std::string>())), Error)
                << invalid.at("reason");
        }
    }
}

TEST(Bech32, KnownAnswersAndLimits)
{
    // An uppercase string decodes with a lowercase prefix, and here no data words at all.
    EXPECT_EQ(bech32::decode("A12UEL5L").hrp, "a");
    EXPECT_TRUE(bech32::decode("a12uel5l").words.empty());
    // The first data word is the witness version, so subspan(1) drops it before regrouping the
    // remaining words into the 20-byte program.
    const auto witness = bech32::decode("BC1QW508D6QEJXTDG4Y5R3ZARVARY0C5XW7KV8F3T4");
    EXPECT_EQ(witness.hrp, "bc");
    EXPECT_EQ(toHex(AddressService::convertBits(std::span(witness.words).subspan(1), 5, 8, false)),
        "751e76e8199196d454941c45d1b3a323f1433bd6");
    // 83 characters of human-readable part: 90 in all is allowed, 91 is not.
    const std::string hrp83(83, 'a');
    EXPECT_EQ(bech32::encode(hrp83, {}).size(), 90U);
    EXPECT_THROW(static_cast<void>(bech32::encode(hrp83 + "a", {})), Error);
    // The word 32 does not fit in 5 bits, so encode throws.
    EXPECT_THROW(static_cast<void>(bech32::encode("a", std::vector<std::uint8_t> { 32 })), Error);
}

TEST(AddressService, DerivesTheAccountIdFromThePublicKey)
{
    const std::string address = generatorAddress();
    // 44 characters: "tesku1" is 6, the 20-byte id makes 32 words, and the checksum adds 6.
    EXPECT_EQ(address.size(), 44U);
    EXPECT_TRUE(address.starts_with("tesku1"));
    const bech32::Decoded decoded = bech32::decode(address);
    EXPECT_EQ(decoded.hrp, "tesku");
    EXPECT_EQ(
        toHex(AddressService::convertBits(decoded.words, 5, 8, false)), "751e76e8199196d454941c45d1b3a323f1433bd6");
    EXPECT_TRUE(AddressService::validate(address));
    // An input of 32 bytes is not accepted as a public key and throws.
    EXPECT_THROW(static_cast<void>(AddressService::fromPublicKey(std::vector<std::uint8_t>(32, 2))), Error);
}

TEST(AddressService, DerivesTheWalletAddressFromItsMnemonic)
{
    const std::string mnemonic = "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon "
                                 "abandon about";
    const std::string address = AddressService::fromMnemonic(mnemonic);
    // Deriving from the mnemonic must match deriving the key pair first and then the address from
    // its public key.
    EXPECT_EQ(address, AddressService::fromPublicKey(HDKeyService::deriveKeyPair(mnemonic).publicKey));
    EXPECT_TRUE(AddressService::validate(address));
}

TEST(AddressService, ValidateRefusesAnythingButACanonicalAccountAddress)
{
    const std::string address = generatorAddress();
    std::string upper = address;
    std::transform(
        upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    std::string changed = address;
    // Switches one data character between q and p, which breaks the checksum.
    changed[10] = changed[10] == 'q' ? 'p' : 'q';

    // A 20-byte id regroups into 32 words with padding.
    const std::vector<std::uint8_t> accountId(20, 7);
    const auto words = AddressService::convertBits(accountId, 8, 5, true);
    auto wordsPlusOne = words;
    wordsPlusOne.push_back(0); // 33 words still regroup to 20 bytes, but name no account
    const std::vector<std::uint8_t> id21(21, 7);

    // Refused in turn: empty text, the all-uppercase form, a broken checksum, the wrong prefixes,
    // 33 words, a 21-byte id, 31 words, an overlong string, and surrounding spaces.
    const std::string refused[] = {
        "",
        upper,
        changed,
        bech32::encode("cosmos", words),
        bech32::encode("teskuvaloper", words),
        bech32::encode("tesku", wordsPlusOne),
        bech32::encode("tesku", AddressService::convertBits(id21, 8, 5, true)),
        bech32::encode("tesku", std::vector<std::uint8_t>(words.begin(), words.end() - 1)),
        "tesku1" + std::string(90, 'q'),
        " " + address,
        address + " ",
    };
    for (const std::string& text : refused) {
        EXPECT_FALSE(AddressService::validate(text)) << '"' << text << '"';
    }
    // The same 32 words under the tesku prefix are a valid address.
    EXPECT_TRUE(AddressService::validate(bech32::encode("tesku", words)));
}

TEST(AddressService, ConvertsToTheOperatorAddressOfTheSameKey)
{
    const std::string address = generatorAddress();
    const std::string operatorAddress = AddressService::toValoperAddress(address);
    // 51 characters: "teskuvaloper1" is 13, plus the same 32 words and a 6-character checksum.
    EXPECT_EQ(operatorAddress.size(), 51U);
    EXPECT_TRUE(operatorAddress.starts_with("teskuvaloper1"));
    EXPECT_EQ(bech32::decode(operatorAddress).words, bech32::decode(address).words);
    // validate accepts account addresses only, so the operator form is refused, and converting
    // text that is not an address throws.
    EXPECT_FALSE(AddressService::validate(operatorAddress));
    EXPECT_THROW(static_cast<void>(AddressService::toValoperAddress("not an address")), Error);
}

TEST(AddressService, ConvertBitsRegroupsAndChecksRanges)
{
    // With padding, 0xFF gives 11111 = 31, then the leftover 3 bits padded with two zeros, 11100 =
    // 28; without padding the leftover bits are dropped.
    EXPECT_EQ(AddressService::convertBits(std::vector<std::uint8_t> { 0xFF }, 8, 5, true),
        (std::vector<std::uint8_t> { 31, 28 }));
    EXPECT_EQ(AddressService::convertBits(std::vector<std::uint8_t> { 0xFF }, 8, 5, false),
        (std::vector<std::uint8_t> { 31 }));
    // 20 bytes are 160 bits, exactly 32 five-bit words.
    EXPECT_EQ(AddressService::convertBits(std::vector<std::uint8_t>(20, 0xAB), 8, 5, true).size(), 32U);
    // 31 and 28 carry 10 bits: the first 8 make 0xFF and the two zero bits left over are dropped.
    EXPECT_EQ(AddressService::convertBits(std::vector<std::uint8_t> { 31, 28 }, 5, 8, false),
        (std::vector<std::uint8_t> { 0xFF }));
    // Checks the exact message, which names the value that did not fit in the input width.
    try {
        static_cast<void>(AddressService::convertBits(std::vector<std::uint8_t> { 32 }, 5, 8, false));
        ADD_FAILURE() << "a 6-bit value in 5-bit input was accepted";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "Invalid value: 32");
    }
}

} // namespace
} // namespace tesku
