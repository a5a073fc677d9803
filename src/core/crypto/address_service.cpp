#include "core/crypto/address_service.h"

#include "core/chain_constants.h"
#include "core/crypto/bech32.h"
#include "core/crypto/hashes.h"
#include "core/crypto/hd_key_service.h"
#include "core/error.h"

namespace tesku {

namespace {

constexpr std::size_t publicKeySize = 33;
// A 20-byte account id regrouped into 5-bit words: exactly 160 bits, no padding bits.
constexpr std::size_t accountIdWords = 32;

} // namespace

std::string AddressService::fromPublicKey(std::span<const std::uint8_t> publicKey)
{
    if (publicKey.size() != publicKeySize) {
        throw Error("A compressed public key has 33 bytes");
    }
    const hashes::Ripemd160Digest accountId = hashes::ripemd160(hashes::sha256(publicKey));
    return bech32::encode(accountAddressPrefix, convertBits(accountId, 8, 5, /*pad=*/true));
}

std::string AddressService::fromMnemonic(std::string_view mnemonic)
{
    return fromPublicKey(HDKeyService::deriveKeyPair(mnemonic).publicKey);
}

bool AddressService::validate(std::string_view text) noexcept
{
    try {
        const std::string expectedStart = std::string(accountAddressPrefix) + "1";
        if (!text.starts_with(expectedStart)) {
            return false;
        }
        const bech32::Decoded decoded = bech32::decode(text);
        // Only the canonical form: a text with more words may still regroup to 20 bytes, but
        // it names no account and the chain would refuse it after the user had confirmed.
        return decoded.hrp == accountAddressPrefix && decoded.words.size() == accountIdWords
            && convertBits(decoded.words, 5, 8, /*pad=*/false).size() == 20;
    } catch (...) {
        return false;
    }
}

std::string AddressService::toValoperAddress(std::string_view address)
{
    return bech32::encode(validatorAddressPrefix, bech32::decode(address).words);
}

std::vector<std::uint8_t> AddressService::convertBits(
    std::span<const std::uint8_t> data, unsigned fromBits, unsigned toBits, bool pad)
{
    const std::uint32_t mask = (1U << toBits) - 1;
    std::uint32_t accumulator = 0;
    unsigned bitCount = 0;
    std::vector<std::uint8_t> result;
    result.reserve(data.size() * fromBits / toBits + 1);
    for (const std::uint8_t value : data) {
        if ((value >> fromBits) != 0) {
            throw Error("Invalid value: " + std::to_string(value));
        }
        // Only the bits still pending matter; masking keeps the accumulator from overflowing.
        accumulator = ((accumulator << fromBits) | value) & ((1U << (fromBits + toBits)) - 1);
        bitCount += fromBits;
        while (bitCount >= toBits) {
            bitCount -= toBits;
            result.push_back(static_cast<std::uint8_t>((accumulator >> bitCount) & mask));
        }
    }
    if (pad && bitCount > 0) {
        result.push_back(static_cast<std::uint8_t>((accumulator << (toBits - bitCount)) & mask));
    }
    return result;
}

} // namespace tesku
