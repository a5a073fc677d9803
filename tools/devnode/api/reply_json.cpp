/*
 * Turns ledger records into the JSON trees of the chain's REST replies, and wraps a tree or an
 * error object into an HttpResponse with a JSON content type. The record builders return bare
 * trees that callers nest under their own keys, such as "account" or "proposal". ok serialises
 * such a tree, and error, notFound and badRequest build the gateway-style error body. Fields the
 * ledger does not hold are filled with fixed values so every shape stays complete.
 */
#include "api/reply_json.h"

#include "chain/addresses.h"
#include "chain/chain_crypto.h"
#include "chain/message_checks.h"
#include "chain/tx_json.h"

namespace tesku::devnode {

namespace {

// gRPC status codes for error bodies: 3 is INVALID_ARGUMENT, sent with HTTP 400, and 5 is
// NOT_FOUND, sent with HTTP 404.
constexpr int grpcInvalidArgument = 3;
constexpr int grpcNotFound = 5;

// An empty string means the time is not set, so the reply shows JSON null instead of an empty
// string.
Json orNull(const std::string& time)
{
    return time.empty() ? Json(nullptr) : Json(time);
}

// A zero amount gives an empty coin list; any other amount gives one coin of the chain's
// denomination.
Json coins(const Amount& amount)
{
    return amount == 0 ? Json::array() : Json::array({ coinJson(MessageChecks::denom, amount) });
}

// A stand-in consensus key, fixed per validator.
std::string consensusKey(const std::string& operatorAddress)
{
    // Hashing the operator address gives the same key on every call for one validator without
    // storing anything; the 32 hash bytes are then Base64-encoded.
    const auto hash = ChainCrypto::sha256(operatorAddress);
    return toBase64(std::string_view(reinterpret_cast<const char*>(hash.data()), hash.size()));
}

} // namespace

Json ReplyJson::account(const Account& account)
{
    const std::string key(account.publicKey.begin(), account.publicKey.end());
    Json base { { "address", account.address }, { "pub_key", TxJson::publicKey(key) },
        { "account_number", std::to_string(account.number) }, { "sequence", std::to_string(account.sequence) } };
    // Module and vesting accounts nest the base fields. A base account leaves the switch, as does
    // any kind without a case, and gets the flat shape.
    switch (account.kind) {
    case AccountKind::module:
        return Json { { "@type", "/cosmos.auth.v1beta1.ModuleAccount" }, { "base_account", std::move(base) },
            { "name", account.moduleName }, { "permissions", account.permissions } };
    case AccountKind::vesting:
        return Json { { "@type", "/cosmos.vesting.v1beta1.ContinuousVestingAccount" },
            { "base_vesting_account",
                { { "base_account", std::move(base) }, { "original_vesting", coins(account.vesting) },
                    { "delegated_free", Json::array() }, { "delegated_vesting", Json::array() },
                    { "end_time", std::to_string(parseTimestamp(account.vestingEndTime).value_or(0)) } } },
            { "start_time", std::to_string(parseTimestamp(account.vestingStartTime).value_or(0)) } };
    case AccountKind::base:
        break;
    }
    // "@type" comes first, then the base fields are merged in at the same level; base never holds
    // "@type", so nothing is overwritten.
    Json flat { { "@type", "/cosmos.auth.v1beta1.BaseAccount" } };
    flat.update(base);
    return flat;
}

Json ReplyJson::validator(const Validator& validator)
{
    // Only address, jailed, tokens and moniker come from the record. Status follows jailed, shares
    // repeat tokens with eighteen decimal places, and commission, unbonding and description are
    // constants.
    return Json { { "operator_address", validator.operatorAddress },
        { "consensus_pubkey",
            { { "@type", "/cosmos.crypto.ed25519.PubKey" }, { "key", consensusKey(validator.operatorAddress) } } },
        { "jailed", validator.jailed }, { "status", validator.jailed ? "BOND_STATUS_UNBONDING" : "BOND_STATUS_BONDED" },
        { "tokens", formatAmount(validator.tokens) },
        { "delegator_shares", formatAmount(validator.tokens) + ".000000000000000000" },
        { "description",
            { { "moniker", validator.moniker }, { "identity", "" }, { "website", "" }, { "security_contact", "" },
                { "details", "" } } },
        { "unbonding_height", "0" }, { "unbonding_time", "1970-01-01T00:00:00Z" },
        { "commission",
            { { "commission_rates",
                  { { "rate", "0.100000000000000000" }, { "max_rate", "0.200000000000000000" },
                      { "max_change_rate", "0.010000000000000000" } } },
                { "update_time", "1970-01-01T00:00:00Z" } } },
        { "min_self_delegation", "1" }, { "unbonding_on_hold_ref_count", "0" }, { "unbonding_ids", Json::array() } };
}

Json ReplyJson::proposal(const Proposal& proposal)
{
    // No message type gives an empty list; otherwise one message of that type whose authority is
    // the gov module account.
    Json messages = Json::array();
    if (!proposal.messageType.empty()) {
        messages.push_back(
            Json { { "@type", proposal.messageType }, { "authority", Addresses::moduleAccount("gov") } });
    }
    // Times go through orNull, the deposit is always 10'000'000'000 of the chain denom, and the
    // final tally is written whatever the status.
    return Json { { "id", std::to_string(proposal.id) }, { "messages", std::move(messages) },
        { "status", proposal.status }, { "final_tally_result", tally(proposal.finalTally) },
        { "submit_time", orNull(proposal.submitTime) }, { "deposit_end_time", orNull(proposal.votingStartTime) },
        { "total_deposit", Json::array({ coinJson(MessageChecks::denom, Amount(10'000'000'000)) }) },
        { "voting_start_time", orNull(proposal.votingStartTime) },
        { "voting_end_time", orNull(proposal.votingEndTime) }, { "metadata", "" }, { "title", proposal.title },
        { "summary", proposal.summary }, { "proposer", proposal.proposer }, { "expedited", false },
        { "failed_reason", "" } };
}

Json ReplyJson::tally(const Tally& tally)
{
    return Json { { "yes_count", formatAmount(tally.yes) }, { "abstain_count", formatAmount(tally.abstain) },
        { "no_count", formatAmount(tally.no) }, { "no_with_veto_count", formatAmount(tally.noWithVeto) } };
}

HttpResponse ReplyJson::ok(const Json& body)
{
    return HttpResponse { 200, "application/json", QByteArray::fromStdString(body.dump()) };
}

HttpResponse ReplyJson::error(int httpStatus, int grpcCode, const std::string& message)
{
    // Every error body has the same three keys, and details is always an empty list.
    const Json body { { "code", grpcCode }, { "message", message }, { "details", Json::array() } };
    return HttpResponse { httpStatus, "application/json", QByteArray::fromStdString(body.dump()) };
}

HttpResponse ReplyJson::notFound(const std::string& message)
{
    return error(404, grpcNotFound, message);
}

HttpResponse ReplyJson::badRequest(const std::string& message)
{
    return error(400, grpcInvalidArgument, message);
}

} // namespace tesku::devnode
