/*
 * Builds a Genesis from a JSON document. GenesisLoader::fromJson parses the text and lets
 * GeneratedHistory::expand rewrite the document in place. It then reads, in order, the chain
 * fields, the ledger (accounts, collateral, unbonding, validators, proposals, governance
 * parameters), the participants, the past transactions and the demo account. Small field readers
 * supply a default for a missing key and throw a runtime_error prefixed "genesis: " that names the
 * key of a malformed value. Accounts must be read before transactions, because each past
 * transaction takes its signer's public key from the ledger.
 */
#include "chain/genesis.h"

#include "chain/addresses.h"
#include "chain/generated_history.h"
#include "chain/tx_decoder.h"
#include "chain/tx_json.h"

#include <QByteArray>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tesku::devnode {

namespace {

// Written both as gasWanted and as the gas limit in the auth_info of every past transaction.
constexpr std::uint64_t walletGasLimit = 10'000'000'000'000;
// Every past transaction reports this same gas used, whatever its messages.
constexpr std::uint64_t pastTxGasUsed = 86'000;

// Every loader error goes through here; being noreturn lets accountKind end without a return after
// its last check.
[[noreturn]] void fail(const std::string& what)
{
    throw std::runtime_error("genesis: " + what);
}

// A missing key yields the fallback, but a present value of any other JSON type fails, so numbers
// and amounts must be written as quoted strings.
std::string text(const Json& object, const char* key, const std::string& fallback = {})
{
    if (!object.contains(key)) {
        return fallback;
    }
    if (!object[key].is_string()) {
        fail(std::string("\"") + key + "\" must be a string");
    }
    return object[key].get<std::string>();
}

// The fallback is turned into its decimal text and parsed like a real value, so a missing key
// always parses: with fallback 1, a missing "initial_height" becomes "1" and then 1.
std::uint64_t number(const Json& object, const char* key, std::uint64_t fallback = 0)
{
    const std::string value = text(object, key, std::to_string(fallback));
    const auto parsed = parseUint64(value);
    if (!parsed) {
        fail(std::string("\"") + key + "\" is not an unsigned integer: " + value);
    }
    return *parsed;
}

// A missing amount reads as the text "0".
Amount amount(const Json& object, const char* key)
{
    const std::string value = text(object, key, "0");
    const auto parsed = parseAmount(value);
    if (!parsed) {
        fail(std::string("\"") + key + "\" is not an amount: " + value);
    }
    return *parsed;
}

// There is no default: the text, empty when the key is missing, must itself parse as a timestamp.
std::int64_t time(const Json& object, const char* key)
{
    const auto seconds = parseTimestamp(text(object, key));
    if (!seconds) {
        fail(std::string("\"") + key + "\" is not an RFC 3339 UTC time");
    }
    return *seconds;
}

// Returns the canonical form that Addresses gives, while the error quotes the text as written.
std::string account(const Json& object, const char* key)
{
    const auto address = Addresses::canonicalAccount(text(object, key));
    if (!address) {
        fail(std::string("\"") + key + "\" is not an account address: " + text(object, key));
    }
    return *address;
}

// A missing list yields a static empty array, so callers can loop without checking and the
// returned reference stays valid; a present value that is not an array fails.
const Json& list(const Json& document, const char* key)
{
    static const Json empty = Json::array();
    if (!document.contains(key)) {
        return empty;
    }
    if (!document[key].is_array()) {
        fail(std::string("\"") + key + "\" must be a list");
    }
    return document[key];
}

// A present but empty or unlisted type fails; only a missing "type" falls back to "base" in
// readAccounts.
AccountKind accountKind(const std::string& type)
{
    if (type == "base") {
        return AccountKind::base;
    }
    if (type == "module") {
        return AccountKind::module;
    }
    if (type == "vesting") {
        return AccountKind::vesting;
    }
    fail("unknown account type \"" + type + "\"");
}

void readAccounts(const Json& document, Ledger& ledger)
{
    for (const Json& entry : list(document, "accounts")) {
        Account item;
        item.kind = accountKind(text(entry, "type", "base"));
        item.moduleName = text(entry, "module_name");
        // A module account without an "address" gets one derived from its module name; every other
        // account must give a valid address.
        item.address = item.kind == AccountKind::module && !entry.contains("address")
            ? Addresses::moduleAccount(item.moduleName)
            : account(entry, "address");
        item.known = entry.value("known", true);
        item.number = number(entry, "account_number");
        item.sequence = number(entry, "sequence");
        item.balance = amount(entry, "balance");
        item.vesting = amount(entry, "vesting");
        // The public key is stored as base64 text and decoded to raw bytes; a missing "pub_key"
        // gives an empty key.
        const QByteArray key = QByteArray::fromBase64(QByteArray::fromStdString(text(entry, "pub_key")));
        item.publicKey.assign(key.begin(), key.end());
        item.permissions = entry.value("permissions", std::vector<std::string> {});
        item.vestingStartTime = text(entry, "vesting_start_time");
        item.vestingEndTime = text(entry, "vesting_end_time");
        // Only known accounts push the counter: known numbers 0 and 4 leave nextAccountNumber at
        // 5, so touchAccount never reuses one of them.
        if (item.known) {
            ledger.nextAccountNumber = std::max(ledger.nextAccountNumber, item.number + 1);
        }
        // The address is copied first, because item is moved into the map on the next line.
        const std::string address = item.address;
        // A second entry for the same address fails rather than overwriting the first.
        if (!ledger.accounts.emplace(address, std::move(item)).second) {
            fail("account listed twice: " + address);
        }
    }
}

// Unlike the other readers, a missing key keeps the caller's current value, which here is the
// GovParams default.
Amount share(const Json& object, const char* key, const Amount& fallback)
{
    if (!object.contains(key)) {
        return fallback;
    }
    const auto parsed = parseDecimalShare(text(object, key));
    if (!parsed) {
        fail(std::string("\"") + key + "\" is not a decimal share: " + text(object, key));
    }
    return *parsed;
}

void readGovParams(const Json& document, GovParams& params)
{
    // Without "gov_params", every share keeps its default, for example a quorum of
    // 334000000000000000, that is 0.334.
    const Json gov = document.value("gov_params", Json::object());
    params.quorum = share(gov, "quorum", params.quorum);
    params.threshold = share(gov, "threshold", params.threshold);
    params.vetoThreshold = share(gov, "veto_threshold", params.vetoThreshold);
}

void readModules(const Json& document, Ledger& ledger)
{
    for (const Json& entry : list(document, "collateral")) {
        // A participant listed twice keeps only its last amount.
        ledger.collateral[account(entry, "participant")] = amount(entry, "amount");
    }
    for (const Json& entry : list(document, "unbonding")) {
        // Unlike collateral, entries for the same participant accumulate in document order.
        ledger.unbonding[account(entry, "participant")].push_back(
            { amount(entry, "amount"), number(entry, "completion_epoch") });
    }
    for (const Json& entry : list(document, "validators")) {
        const auto id = Addresses::valoperId(text(entry, "operator_address"));
        if (!id) {
            fail("not a validator operator address: " + text(entry, "operator_address"));
        }
        // The operator address is decoded to its id and encoded again, so the map key is always
        // the canonical form of the address.
        Validator validator { Addresses::valoper(*id), text(entry, "moniker"), entry.value("jailed", false),
            amount(entry, "tokens") };
        // A later validator with the same operator address replaces the earlier one.
        ledger.validators[validator.operatorAddress] = std::move(validator);
    }
    for (const Json& entry : list(document, "proposals")) {
        Proposal proposal;
        proposal.id = number(entry, "id");
        proposal.title = text(entry, "title");
        proposal.summary = text(entry, "summary");
        proposal.status = text(entry, "status");
        proposal.proposer = text(entry, "proposer");
        proposal.submitTime = text(entry, "submit_time");
        proposal.votingStartTime = text(entry, "voting_start_time");
        proposal.votingEndTime = text(entry, "voting_end_time");
        proposal.messageType = text(entry, "message_type");
        // Without "tally", all four counts are zero.
        const Json tally = entry.value("tally", Json::object());
        proposal.tally = { amount(tally, "yes_count"), amount(tally, "abstain_count"), amount(tally, "no_count"),
            amount(tally, "no_with_veto_count") };
        // A proposal still in voting has counts so far; any other has the counts it ended with.
        if (proposal.status != proposalstatus::votingPeriod) {
            proposal.finalTally = proposal.tally;
        }
        // Proposals are keyed by id, so a repeated id keeps the last entry.
        ledger.proposals[proposal.id] = std::move(proposal);
    }
}

// Turns the shorthand {"type": t, "attributes": {k: v}} into the chain's event form, with each
// attribute as key, value and index true. A missing "type" or "attributes", or a value that is not
// a string, throws a JSON exception that fromJson reports.
Json eventFromShorthand(const Json& entry)
{
    Json attributes = Json::array();
    for (const auto& [key, value] : entry.at("attributes").items()) {
        attributes.push_back(Json { { "key", key }, { "value", value.get<std::string>() }, { "index", true } });
    }
    return Json { { "type", entry.at("type") }, { "attributes", std::move(attributes) } };
}

// A past transaction is written as its signer, messages and extra events; the rest (envelope,
// standard events, hash) is filled in the way the chain would have produced it.
IncludedTx readPastTransaction(const Json& entry, const Ledger& ledger)
{
    IncludedTx tx;
    const std::string signer = account(entry, "signer");
    const std::uint64_t sequence = number(entry, "sequence");
    tx.height = number(entry, "height");
    // The time is parsed and formatted again, so the stored timestamp has the formatter's form,
    // not the text as written.
    tx.timestamp = formatTimestamp(time(entry, "time"), 0);
    tx.code = static_cast<std::uint32_t>(number(entry, "code"));
    tx.codespace = text(entry, "codespace");
    tx.rawLog = text(entry, "raw_log");
    tx.gasWanted = walletGasLimit;
    tx.gasUsed = pastTxGasUsed;
    const Json& messages = list(entry, "messages");
    // A signer absent from the ledger gets an empty public key in its auth_info.
    const auto found = ledger.accounts.find(signer);
    const std::string key = found != ledger.accounts.end()
        ? std::string(found->second.publicKey.begin(), found->second.publicKey.end())
        : std::string();
    // Sixty-four zero bytes stand in as the signature, both in "signatures" and in the signature
    // event.
    const std::string signature(64, '\0');
    tx.tx = Json { { "body",
                       { { "messages", messages }, { "memo", text(entry, "memo") }, { "timeout_height", "0" },
                           { "extension_options", Json::array() },
                           { "non_critical_extension_options", Json::array() } } },
        { "auth_info", TxJson::authInfo(TxJson::publicKey(key), sequence, walletGasLimit) },
        { "signatures", Json::array({ toBase64(signature) }) } };
    // These three tx events (fee payer, "signer/sequence" such as "addr/3", and signature) are
    // added whatever the result code.
    tx.events.push_back(makeEvent("tx", { { "fee", "" }, { "fee_payer", signer } }));
    tx.events.push_back(makeEvent("tx", { { "acc_seq", signer + "/" + std::to_string(sequence) } }));
    tx.events.push_back(makeEvent("tx", { { "signature", toBase64(signature) } }));
    // Only a successful transaction (code 0) gets message events, transfer events and the entry's
    // extra events.
    if (tx.code == 0) {
        for (std::size_t i = 0; i < messages.size(); ++i) {
            const Json& message = messages[i];
            // Each message must carry "@type"; at() throws otherwise, and its index i is passed
            // along with the signer.
            tx.events.push_back(messageEvent(message.at("@type").get<std::string>(), signer, i));
            if (message.at("@type") == "/cosmos.bank.v1beta1.MsgSend") {
                // Only the first coin of a MsgSend becomes a transfer, written as amount then
                // denom, for example "100" and "ntesku" give "100ntesku".
                const Json& coin = message.at("amount").at(0);
                appendTransferEvents(tx.events, account(message, "from_address"), account(message, "to_address"),
                    text(coin, "amount") + text(coin, "denom"));
            }
        }
        for (const Json& event : list(entry, "events")) {
            tx.events.push_back(eventFromShorthand(event));
        }
    }
    // The height is part of the hashed text, so two identical transactions at different heights
    // get different hashes.
    tx.hash = TxDecoder::hashOf(tx.tx.dump() + std::to_string(tx.height));
    return tx;
}

} // namespace

Genesis GenesisLoader::fromJson(const std::string& text)
{
    // Parsing with exceptions off turns invalid text into a discarded value, which is not an
    // object and so fails on the next check.
    Json document = Json::parse(text, nullptr, false);
    if (!document.is_object()) {
        fail("not a JSON object");
    }
    Genesis genesis;
    try {
        // Runs before any field is read, so everything read below sees the document as expanded.
        GeneratedHistory::expand(document);
        // Qualified because the parameter named text hides the helper; a missing "chain_id" keeps
        // "tesku-devnet".
        genesis.chainId = devnode::text(document, "chain_id", genesis.chainId);
        genesis.height = number(document, "initial_height", 1);
        // "genesis_time" has no default and must parse.
        genesis.blockSeconds = time(document, "genesis_time");
        genesis.catchingUp = document.value("catching_up", false);
        // Without "epoch", the current epoch is 0 and unbonding takes 1 epoch.
        const Json epoch = document.value("epoch", Json::object());
        genesis.ledger.currentEpoch = number(epoch, "current");
        genesis.ledger.unbondingEpochs = number(epoch, "unbonding_epochs", 1);
        // Accounts come first, because readPastTransaction looks up each signer's public key in
        // the ledger.
        readAccounts(document, genesis.ledger);
        readModules(document, genesis.ledger);
        readGovParams(document, genesis.ledger.govParams);
        for (const Json& entry : list(document, "participants")) {
            genesis.participants.push_back(
                { account(entry, "address"), devnode::text(entry, "inference_url"), number(entry, "weight") });
        }
        for (const Json& entry : list(document, "transactions")) {
            genesis.history.push_back(readPastTransaction(entry, genesis.ledger));
            // A transaction may sit at initial_height but not above it: with an initial height of
            // 10, a transaction at 10 passes and one at 11 fails.
            if (genesis.history.back().height > genesis.height) {
                fail("a past transaction lies above initial_height");
            }
        }
        // A stable sort orders the history oldest first and keeps document order among
        // transactions at the same height.
        std::stable_sort(genesis.history.begin(), genesis.history.end(),
            [](const IncludedTx& a, const IncludedTx& b) { return a.height < b.height; });
        const Json demo = document.value("demo", Json::object());
        genesis.demoMnemonic = devnode::text(demo, "mnemonic");
        // The demo address is canonicalised only when present; otherwise it stays empty.
        genesis.demoAddress = demo.contains("address") ? account(demo, "address") : std::string();
    } catch (const Json::exception& error) {
        fail(error.what());
    }
    return genesis;
}

Genesis GenesisLoader::fromFile(const std::string& path)
{
    std::ifstream file(path);
    if (!file) {
        fail("cannot read " + path);
    }
    std::stringstream content;
    // Reads the whole file into memory before parsing.
    content << file.rdbuf();
    return fromJson(content.str());
}

} // namespace tesku::devnode
