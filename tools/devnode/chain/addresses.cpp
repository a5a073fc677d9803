/*
 * Converts between bech32 address text and raw id bytes for the account and validator-operator
 * prefixes, and derives account addresses from public keys and module names. Decoding goes through
 * idWithPrefix, which accepts only the expected prefix and a 20- or 32-byte id. Encoding calls
 * Bech32::encode directly, so canonicalAccount and accountOfValoper are a decode followed by a
 * re-encode under the account prefix.
 */
#include "chain/addresses.h"

#include "chain/bech32.h"
#include "chain/chain_crypto.h"

namespace tesku::devnode {

namespace {

constexpr std::size_t accountIdLength = 20;
constexpr std::size_t contractIdLength = 32;

// Rejects text that fails to decode, that carries any other prefix, or whose id has any other
// length, such as 21 bytes.
std::optional<std::vector<std::uint8_t>> idWithPrefix(std::string_view address, std::string_view prefix)
{
    auto decoded = Bech32::decode(address);
    if (!decoded || decoded->prefix != prefix
        || (decoded->bytes.size() != accountIdLength && decoded->bytes.size() != contractIdLength)) {
        return std::nullopt;
    }
    return std::move(decoded->bytes);
}

} // namespace

std::optional<std::vector<std::uint8_t>> Addresses::accountId(std::string_view address)
{
    return idWithPrefix(address, accountPrefix);
}

std::optional<std::vector<std::uint8_t>> Addresses::valoperId(std::string_view address)
{
    return idWithPrefix(address, valoperPrefix);
}

std::string Addresses::account(std::span<const std::uint8_t> id)
{
    return Bech32::encode(accountPrefix, id);
}

std::string Addresses::valoper(std::span<const std::uint8_t> id)
{
    return Bech32::encode(valoperPrefix, id);
}

std::string Addresses::fromPublicKey(std::span<const std::uint8_t> publicKey)
{
    return account(ChainCrypto::hash160(publicKey));
}

std::string Addresses::moduleAccount(std::string_view moduleName)
{
    const auto hash = ChainCrypto::sha256(moduleName);
    // Keeps only the first 20 of the 32 hash bytes, so module accounts have the account id length.
    return account(std::span(hash).first(accountIdLength));
}

std::optional<std::string> Addresses::canonicalAccount(std::string_view address)
{
    const auto id = accountId(address);
    // Re-encoding always writes lower case, so an all-upper-case input comes back lower-cased.
    return id ? std::optional(account(*id)) : std::nullopt;
}

std::optional<std::string> Addresses::accountOfValoper(std::string_view valoperAddress)
{
    const auto id = valoperId(valoperAddress);
    return id ? std::optional(account(*id)) : std::nullopt;
}

} // namespace tesku::devnode
