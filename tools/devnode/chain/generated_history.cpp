/*
 * Expands a genesis document's "generated" request into ordinary genesis entries. It appends
 * funded base accounts at addresses derived from fixed labels and adds any named wallets the
 * genesis lacks. It then appends past transactions whose kind cycles by index. Each transaction
 * takes a height just below initial_height and a time five seconds apart before genesis_time, and
 * advances its signer's sequence in the same accounts array. Every input problem throws
 * std::runtime_error with a "genesis: generated:" prefix.
 */
#include "chain/generated_history.h"

#include "chain/addresses.h"
#include "chain/chain_crypto.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace tesku::devnode {

namespace {

constexpr std::string_view generatedBalance = "1000000000000";
constexpr std::int64_t secondsBetweenTxs = 5;

[[noreturn]] void refuse(const std::string& what)
{
    throw std::runtime_error("genesis: generated: " + what);
}

std::uint64_t count(const Json& request, const char* key)
{
    // A missing key counts as "0". The value must be a JSON string, and a bare number or
    // unparsable text is refused.
    const Json value = request.value(key, Json("0"));
    const auto parsed = value.is_string() ? parseUint64(value.get<std::string>()) : std::nullopt;
    if (!parsed) {
        refuse(std::string("\"") + key + "\" must be a decimal text");
    }
    return *parsed;
}

/// A fixed address of `size` bytes per label, the same on every run.
std::string fixedAddress(const std::string& label, std::size_t size)
{
    // The first `size` bytes of a SHA-256 over a fixed prefix and the label give the same address
    // on every run. Accounts use 20 bytes and the contract uses 32.
    const auto hash = ChainCrypto::sha256("tesku-devnode generated " + label);
    return Addresses::account(std::span(hash.data(), size));
}

std::string coin(std::uint64_t amount)
{
    return std::to_string(amount) + "ntesku";
}

Json coinObject(std::uint64_t amount)
{
    return Json { { "denom", "ntesku" }, { "amount", std::to_string(amount) } };
}

Json event(const char* type, Json attributes)
{
    return Json { { "type", type }, { "attributes", std::move(attributes) } };
}

/// One past transaction as the genesis writes it: who signed, what, and the extra events.
struct PastTx {
    std::string signer;
    Json messages;
    Json events = Json::array();
    std::uint32_t code = 0;
    std::string rawLog;
};

// Starts every transaction as succeeded, with code 0 and an empty raw log. Only the failed send
// sets both.
PastTx made(std::string signer, Json messages, Json events = Json::array())
{
    PastTx tx;
    tx.signer = std::move(signer);
    tx.messages = std::move(messages);
    tx.events = std::move(events);
    return tx;
}

/// The transaction of kind `kind` between the wallet and a generated account; `amount` varies
/// per transaction so that no two are alike.
PastTx pastTx(std::size_t kind, const std::string& wallet, const std::string& other, std::uint64_t amount)
{
    // Computed once and shared by the two contract transactions.
    static const std::string contract = fixedAddress("contract", 32);
    const auto send = [&](const std::string& from, const std::string& to) {
        return Json::array({ Json { { "@type", "/cosmos.bank.v1beta1.MsgSend" }, { "from_address", from },
            { "to_address", to }, { "amount", Json::array({ coinObject(amount) }) } } });
    };
    const auto collateral = [&](const char* type) {
        return Json::array({ Json { { "@type", type }, { "participant", wallet }, { "amount", coinObject(amount) } } });
    };
    const auto execute = [&](Json msg, Json funds) {
        return Json::array({ Json { { "@type", "/cosmwasm.wasm.v1.MsgExecuteContract" }, { "sender", wallet },
            { "contract", contract }, { "msg", std::move(msg) }, { "funds", std::move(funds) } } });
    };
    const Json contractEvents { { "_contract_address", contract } };
    switch (kind) {
    case 0:
        return made(wallet, send(wallet, other));
    case 1:
        return made(other, send(other, wallet));
    case 2: {
        PastTx failed = made(wallet, send(wallet, other));
        // Only the code and log mark the failure. The messages are those of a normal send and no
        // events are added.
        failed.code = 5;
        failed.rawLog = "failed to execute message; message index: 0: 0ntesku is smaller than " + coin(amount)
            + ": insufficient funds";
        return failed;
    }
    case 3:
        return made(wallet,
            Json::array({ Json { { "@type", "/cosmos.gov.v1.MsgVote" }, { "proposal_id", "1" }, { "voter", wallet },
                { "option", "VOTE_OPTION_YES" }, { "metadata", "" } } }),
            Json::array({ event("proposal_vote",
                { { "option", "option:VOTE_OPTION_YES weight:\"1.000000000000000000\"" }, { "proposal_id", "1" },
                    { "voter", wallet } }) }));
    case 4:
        return made(wallet, collateral("/inference.collateral.MsgDepositCollateral"),
            Json::array({ event("deposit_collateral", { { "participant", wallet }, { "amount", coin(amount) } }) }));
    case 5:
        return made(wallet, collateral("/inference.collateral.MsgWithdrawCollateral"),
            Json::array({ event("withdraw_collateral",
                { { "participant", wallet }, { "amount", coin(amount) }, { "completion_epoch", "1" } }) }));
    case 6:
        return made(wallet,
            Json::array(
                { Json { { "@type", "/cosmos.authz.v1beta1.MsgGrant" }, { "granter", wallet }, { "grantee", other },
                    { "grant",
                        { { "authorization",
                              { { "@type", "/cosmos.authz.v1beta1.GenericAuthorization" },
                                  { "msg", "/inference.inference.MsgClaimRewards" } } },
                            { "expiration", nullptr } } } } }),
            Json::array({ event("cosmos.authz.v1beta1.EventGrant",
                { { "grantee", Json(other).dump() }, { "granter", Json(wallet).dump() },
                    { "msg_type_url", Json("/inference.inference.MsgClaimRewards").dump() } }) }));
    case 7:
        return made(wallet,
            Json::array({ Json { { "@type", "/cosmos.slashing.v1beta1.MsgUnjail" },
                { "validator_addr", Addresses::valoper(*Addresses::accountId(wallet)) } } }));
    case 8: {
        Json events = Json::array(
            { event("transfer", { { "recipient", contract }, { "sender", wallet }, { "amount", coin(amount) } }) });
        events.push_back(event("execute", contractEvents));
        events.push_back(event("wasm",
            { { "_contract_address", contract }, { "action", "deposit" }, { "amount", std::to_string(amount) } }));
        return made(wallet, execute(Json { { "deposit", Json::object() } }, Json::array({ coinObject(amount) })),
            std::move(events));
    }
    case 9: {
        Json events = Json::array({ event("execute", contractEvents) });
        events.push_back(event("wasm",
            { { "_contract_address", contract }, { "action", "withdraw" }, { "amount", std::to_string(amount) } }));
        events.push_back(
            event("transfer", { { "recipient", wallet }, { "sender", contract }, { "amount", coin(amount) } }));
        return made(wallet, execute(Json { { "withdraw", { { "amount", std::to_string(amount) } } } }, Json::array()),
            std::move(events));
    }
    default:
        // Kind 10: the generated account signs an authz MsgExec that claims a reward on the
        // wallet's behalf.
        return made(other,
            Json::array({ Json { { "@type", "/cosmos.authz.v1beta1.MsgExec" }, { "grantee", other },
                { "msgs",
                    Json::array({ Json { { "@type", "/inference.inference.MsgClaimRewards" }, { "creator", wallet },
                        { "seed", std::to_string(amount) }, { "epoch_index", "1" } } }) } } }),
            Json::array(
                { event("vest_reward", { { "participant", wallet }, { "amount", coin(amount) }, { "epoch", "1" } }) }));
    }
}

// Cases 0 to 9 plus the default, which serves kind 10.
constexpr std::size_t kindCount = 11;

std::uint64_t textNumber(const Json& object, const char* key, std::uint64_t fallback)
{
    // The fallback applies when the key is missing, is not a string, or does not parse.
    return object.contains(key) && object[key].is_string()
        ? parseUint64(object[key].get<std::string>()).value_or(fallback)
        : fallback;
}

} // namespace

void GeneratedHistory::expand(Json& document)
{
    if (!document.contains("generated")) {
        return;
    }
    // Copied, because the document is modified below.
    const Json request = document["generated"];
    const std::uint64_t accountCount = count(request, "accounts");
    const std::uint64_t txCount = count(request, "transactions");
    const std::uint64_t initialHeight = textNumber(document, "initial_height", 1);
    const auto genesisSeconds = parseTimestamp(document.value("genesis_time", ""));
    // The other side of each transaction is drawn from the generated accounts, so at least one
    // must exist.
    if (txCount > 0 && accountCount == 0) {
        refuse("transactions need at least one generated account as their other side");
    }
    // Heights run from initialHeight - txCount to initialHeight - 1, so the lowest height is at
    // least 1 only when txCount < initialHeight. With the default initial_height of 1, no
    // transaction is allowed. A missing or unreadable genesis_time is refused even when no
    // transactions are asked for.
    if (txCount >= initialHeight || !genesisSeconds) {
        refuse("transactions need as many heights below initial_height and a genesis_time");
    }
    Json& accounts = document["accounts"];
    if (accounts.is_null()) {
        accounts = Json::array();
    }
    std::uint64_t nextNumber = 0;
    // New account numbers start one past the highest existing one. Existing numbers 0 and 4 give
    // 5, 6 and so on.
    for (const Json& account : accounts) {
        nextNumber = std::max(nextNumber, textNumber(account, "account_number", 0) + 1);
    }
    const auto addAccount = [&accounts, &nextNumber](const std::string& address) {
        accounts.push_back(
            Json { { "address", address }, { "type", "base" }, { "account_number", std::to_string(nextNumber++) },
                { "sequence", "0" }, { "balance", std::string(generatedBalance) } });
    };
    std::vector<std::string> generated;
    for (std::uint64_t i = 0; i < accountCount; ++i) {
        generated.push_back(fixedAddress("account " + std::to_string(i), 20));
        addAccount(generated.back());
    }
    std::vector<std::string> wallets;
    for (const std::string& named : request.value("wallets", std::vector<std::string> {})) {
        const auto wallet = Addresses::canonicalAccount(named);
        if (!wallet) {
            refuse("not an account address: " + named);
        }
        wallets.push_back(*wallet);
    }
    // Without named wallets the generated accounts act as wallets. When there are none of either,
    // txCount is already known to be 0, so the modulo below never divides by zero.
    if (wallets.empty()) {
        wallets = generated;
    }

    // Each signer's sequence continues from what the genesis gives it and counts what it signed;
    // a wallet the genesis does not list yet becomes a funded account.
    std::map<std::string, std::size_t> byAddress;
    for (std::size_t i = 0; i < accounts.size(); ++i) {
        if (accounts[i].contains("address")) {
            byAddress[accounts[i]["address"].get<std::string>()] = i;
        }
    }
    for (const std::string& wallet : wallets) {
        // The index is recorded before addAccount appends, so it equals the new entry's position.
        // Wallets already present, including generated ones, are not added twice.
        if (byAddress.emplace(wallet, accounts.size()).second) {
            addAccount(wallet);
        }
    }
    Json& transactions = document["transactions"];
    if (transactions.is_null()) {
        transactions = Json::array();
    }
    for (std::uint64_t i = 0; i < txCount; ++i) {
        const std::string& wallet = wallets[i % wallets.size()];
        // Offset by one from the wallet index. When the wallets are the n generated accounts, with
        // n > 1, the two sides always differ.
        const std::string& other = generated[(i + 1) % generated.size()];
        // The amount 1000000 + i makes every transaction unique.
        PastTx tx = pastTx(i % kindCount, wallet, other, 1'000'000 + i);
        // The signer is either the wallet or the other side, and both are in byAddress, so at()
        // finds it.
        Json& signer = accounts[byAddress.at(tx.signer)];
        // The transaction records the sequence it was signed at, then the account's sequence
        // advances. The final value equals the starting sequence plus the number of transactions
        // it signed.
        const std::uint64_t sequence = textNumber(signer, "sequence", 0);
        signer["sequence"] = std::to_string(sequence + 1);
        // The earliest transaction has before = txCount, and the last has before = 1. With txCount
        // 3, initial_height 10 and genesis time T, the heights are 7, 8 and 9, at T-15, T-10 and
        // T-5.
        const std::uint64_t before = txCount - i;
        transactions.push_back(Json { { "height", std::to_string(initialHeight - before) },
            { "time", formatTimestamp(*genesisSeconds - static_cast<std::int64_t>(before) * secondsBetweenTxs, 0) },
            { "signer", tx.signer }, { "sequence", std::to_string(sequence) }, { "messages", std::move(tx.messages) },
            { "events", std::move(tx.events) }, { "code", std::to_string(tx.code) },
            { "codespace", tx.code == 0 ? "" : "sdk" }, { "raw_log", tx.rawLog } });
    }
}

} // namespace tesku::devnode
