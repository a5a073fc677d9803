/*
 * Shared message checks that turn bad addresses and coins into TxError with SDK codes and the
 * chain's texts, plus a helper that debits a balance.
 */
#include "chain/message_checks.h"

#include "chain/addresses.h"
#include "chain/bech32.h"
#include "chain/chain_json.h"
#include "chain/tx_error.h"

#include <regex>

namespace tesku::devnode {

namespace {

// Builds only the reason text after canonicalisation has already failed: empty, undecodable, wrong
// prefix, or else a length reported from the decoded bytes.
std::string bech32Problem(std::string_view address, std::string_view prefix)
{
    if (address.empty()) {
        return "empty address string is not allowed";
    }
    const auto decoded = Bech32::decode(address);
    if (!decoded) {
        return "decoding bech32 failed: invalid bech32 string " + std::string(address);
    }
    if (decoded->prefix != prefix) {
        return "invalid Bech32 prefix; expected " + std::string(prefix) + ", got " + decoded->prefix;
    }
    return "address length must be 20 or 32 bytes, got " + std::to_string(decoded->bytes.size());
}

bool validDenom(const std::string& denom)
{
    // One letter followed by 2 to 127 allowed characters, so "ntesku" matches and "ab" does not.
    static const std::regex pattern("[a-zA-Z][a-zA-Z0-9/:._-]{2,127}");
    return std::regex_match(denom, pattern);
}

std::string coinWireText(const wire::Coin& coin)
{
    return coin.amount() + coin.denom();
}

} // namespace

std::string MessageChecks::requireAccount(std::string_view address, std::string_view role)
{
    if (auto canonical = Addresses::canonicalAccount(address)) {
        return *canonical;
    }
    throw TxError::sdk(sdkcode::invalidAddress,
        "invalid " + std::string(role) + " address: " + bech32Problem(address, Addresses::accountPrefix)
            + ": invalid address");
}

std::string MessageChecks::requireValoper(std::string_view address, std::string_view role)
{
    if (auto account = Addresses::accountOfValoper(address)) {
        return *account;
    }
    throw TxError::sdk(sdkcode::invalidAddress,
        std::string(role) + " address: " + bech32Problem(address, Addresses::valoperPrefix) + ": invalid address");
}

void MessageChecks::requirePositiveCoins(const google::protobuf::RepeatedPtrField<wire::Coin>& coins)
{
    // An empty list is invalid from the start. The first denomination is compared with the empty
    // string, so any non-empty one passes that step; each later denomination must be strictly
    // greater, which refuses repeats and unsorted lists.
    bool valid = !coins.empty();
    std::string previousDenom;
    for (const auto& coin : coins) {
        const auto amount = parseAmount(coin.amount());
        valid = valid && validDenom(coin.denom()) && amount && *amount > 0 && coin.denom() > previousDenom;
        previousDenom = coin.denom();
    }
    if (!valid) {
        throw TxError::sdk(sdkcode::invalidCoins, coinsText(coins) + ": invalid coins");
    }
}

void MessageChecks::requireNativeCoin(const wire::Coin& coin)
{
    const auto amount = parseAmount(coin.amount());
    // Fails for another denomination, an amount that does not parse, or zero.
    if (coin.denom() != denom || !amount || *amount == 0) {
        throw TxError::sdk(sdkcode::invalidCoins, coinWireText(coin) + ": invalid coins");
    }
}

Amount MessageChecks::amountOf(const wire::Coin& coin)
{
    // An amount that does not parse counts as zero.
    return parseAmount(coin.amount()).value_or(0);
}

std::string MessageChecks::coinsText(const google::protobuf::RepeatedPtrField<wire::Coin>& coins)
{
    std::string out;
    for (const auto& coin : coins) {
        // Coins are joined by commas, with no comma before the first.
        out += (out.empty() ? "" : ",") + coinWireText(coin);
    }
    return out;
}

void MessageChecks::spend(Ledger& ledger, const std::string& from, const Amount& amount)
{
    // The check comes before any change, so a failure leaves the ledger untouched; an address
    // without an entry counts as a balance of zero.
    const Amount spendable = ledger.balanceOf(from);
    if (spendable < amount) {
        throw TxError::sdk(sdkcode::insufficientFunds,
            coinText(spendable, denom) + " is smaller than " + coinText(amount, denom) + ": insufficient funds");
    }
    // Only `from` is debited; crediting a receiver is not done here.
    ledger.accounts[from].balance -= amount;
}

} // namespace tesku::devnode
