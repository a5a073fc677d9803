/*
 * Builds the REST JSON form of transactions. fromDecoded turns a DecodedTx into body, auth_info
 * and signatures: each message is rendered by its own kind, public keys are unpacked from their
 * Any, and binary values are written as Base64. authInfo and publicKey build the same shapes
 * directly, for a signer in direct mode without fee coins. Number fields such as sequence, gas
 * limit and timeout height become decimal strings.
 */
#include "chain/tx_json.h"

#include <map>

namespace tesku::devnode {

namespace {

// A mode missing from the table is written as its decimal number, for example "42".
std::string signModeName(std::int32_t mode)
{
    // The table is built once, on first call, and shared by later calls.
    static const std::map<std::int32_t, std::string> names { { 0, "SIGN_MODE_UNSPECIFIED" }, { 1, "SIGN_MODE_DIRECT" },
        { 2, "SIGN_MODE_TEXTUAL" }, { 3, "SIGN_MODE_DIRECT_AUX" }, { 127, "SIGN_MODE_LEGACY_AMINO_JSON" },
        { 191, "SIGN_MODE_EIP_191" } };
    const auto found = names.find(mode);
    return found != names.end() ? found->second : std::to_string(mode);
}

Json coinsJson(const google::protobuf::RepeatedPtrField<wire::Coin>& coins)
{
    Json list = Json::array();
    for (const auto& coin : coins) {
        list.push_back(Json { { "denom", coin.denom() }, { "amount", coin.amount() } });
    }
    return list;
}

Json signerInfo(const Json& publicKey, const Json& modeInfo, std::uint64_t sequence)
{
    return Json { { "public_key", publicKey }, { "mode_info", modeInfo }, { "sequence", std::to_string(sequence) } };
}

Json fee(Json amount, std::uint64_t gasLimit, const std::string& payer, const std::string& granter)
{
    return Json { { "amount", std::move(amount) }, { "gas_limit", std::to_string(gasLimit) }, { "payer", payer },
        { "granter", granter } };
}

} // namespace

// An empty key yields JSON null, not an object with an empty key.
Json TxJson::publicKey(std::string_view key)
{
    if (key.empty()) {
        return nullptr;
    }
    return Json { { "@type", "/cosmos.crypto.secp256k1.PubKey" }, { "key", toBase64(key) } };
}

Json TxJson::authInfo(const Json& publicKey, std::uint64_t sequence, std::uint64_t gasLimit)
{
    // Mode 1 maps to SIGN_MODE_DIRECT in the table above.
    const Json direct { { "single", { { "mode", signModeName(1) } } } };
    return Json { { "signer_infos", Json::array({ signerInfo(publicKey, direct, sequence) }) },
        { "fee", fee(Json::array(), gasLimit, "", "") }, { "tip", nullptr } };
}

Json TxJson::fromDecoded(const DecodedTx& tx)
{
    Json messages = Json::array();
    for (const auto& message : tx.messages) {
        messages.push_back(message.kind->toJson(*message.message));
    }
    Json signerInfos = Json::array();
    for (const auto& info : tx.authInfo.signer_infos()) {
        wire::PubKey key;
        // The Any's type URL is not checked here; only its value is parsed as a secp256k1 key.
        key.ParseFromString(info.public_key().value());
        // Mode info other than single is written as an empty object.
        const Json modeInfo = info.mode_info().has_single()
            ? Json { { "single", { { "mode", signModeName(info.mode_info().single().mode()) } } } }
            : Json::object();
        signerInfos.push_back(signerInfo(publicKey(key.key()), modeInfo, info.sequence()));
    }
    Json signatures = Json::array();
    for (const auto& signature : tx.raw.signatures()) {
        signatures.push_back(toBase64(signature));
    }
    const wire::Fee& txFee = tx.authInfo.fee();
    // Extension options are always written as empty arrays, and tip as null.
    return Json { { "body",
                      { { "messages", std::move(messages) }, { "memo", tx.body.memo() },
                          { "timeout_height", std::to_string(tx.body.timeout_height()) },
                          { "extension_options", Json::array() },
                          { "non_critical_extension_options", Json::array() } } },
        { "auth_info",
            { { "signer_infos", std::move(signerInfos) },
                { "fee", fee(coinsJson(txFee.amount()), txFee.gas_limit(), txFee.payer(), txFee.granter()) },
                { "tip", nullptr } } },
        { "signatures", std::move(signatures) } };
}

} // namespace tesku::devnode
