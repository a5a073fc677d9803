/*
 * Runs the chain's pre-execution checks on a decoded transaction and applies their effects to the
 * ledger it is given. run follows a fixed order: message checks, gas cap, fee coins, signature
 * count, timeout, memo, size gas, fee payment, signer-info count, then a first pass over signers
 * for public keys and a second pass for sequence, signature and sequence bump. Each failure throws
 * TxError, and effects already made on the ledger, such as a paid fee, stay in it. Chain passes a
 * copy and keeps it only when run succeeds.
 */
#include "chain/ante_handler.h"

#include "chain/addresses.h"
#include "chain/chain_crypto.h"
#include "chain/message_checks.h"
#include "chain/tx_error.h"

#include <algorithm>
#include <limits>

namespace tesku::devnode {

namespace {

// Gas limits above the signed 64-bit maximum are refused, even though the field itself is
// unsigned.
constexpr std::uint64_t maxGasWanted = std::numeric_limits<std::int64_t>::max();
constexpr std::size_t maxMemoCharacters = 256;
constexpr std::uint64_t gasPerByte = 10;
constexpr std::uint64_t secp256k1VerifyGas = 1000;
constexpr std::int32_t signModeDirect = 1;
constexpr std::size_t publicKeySize = 33;

// Views the bytes of a protobuf string field without copying them.
std::span<const std::uint8_t> asBytes(const std::string& text)
{
    return { reinterpret_cast<const std::uint8_t*>(text.data()), text.size() };
}

// Adds before comparing, so the error reports the total that went over the limit. With a limit of
// 2000, a charge of 2500 reports gasUsed: 2500.
void consumeGas(std::uint64_t& used, std::uint64_t amount, std::uint64_t limit, std::string_view location)
{
    used += amount;
    if (used > limit) {
        throw TxError::sdk(sdkcode::outOfGas,
            "out of gas in location: " + std::string(location) + "; gasWanted: " + std::to_string(limit)
                + ", gasUsed: " + std::to_string(used) + ": out of gas");
    }
}

// Every fee coin must parse and be non-zero; the denomination is checked later, when the fee is
// paid.
void checkFeeCoins(const wire::Fee& fee)
{
    for (const auto& coin : fee.amount()) {
        const auto amount = parseAmount(coin.amount());
        if (!amount || *amount == 0) {
            throw TxError::sdk(13, "invalid fee amount provided: insufficient fee");
        }
    }
}

// Only the chain's own denomination can pay, and any other is reported as a zero balance. Errors
// from spending are rewrapped under the insufficient-funds code with that suffix appended.
void payFee(Ledger& ledger, const std::string& payer, const wire::Fee& fee)
{
    for (const auto& coin : fee.amount()) {
        try {
            if (coin.denom() != MessageChecks::denom) {
                throw TxError::sdk(sdkcode::insufficientFunds,
                    "0" + coin.denom() + " is smaller than " + coin.amount() + coin.denom() + ": insufficient funds");
            }
            MessageChecks::spend(ledger, payer, MessageChecks::amountOf(coin));
        } catch (const TxError& error) {
            throw TxError::sdk(sdkcode::insufficientFunds, std::string(error.what()) + ": insufficient funds");
        }
    }
}

} // namespace

AnteHandler::AnteHandler(std::string chainId)
    : m_chainId(std::move(chainId))
{
}

// Removes duplicates but keeps the order of first appearance. Messages signed by A, A and B with
// fee payer A give [A, B], and both the signature count and the signer-info count must match this
// list.
std::vector<std::string> AnteHandler::signersOf(const DecodedTx& tx)
{
    std::vector<std::string> signers;
    const auto add = [&signers](std::string signer) {
        if (std::find(signers.begin(), signers.end(), signer) == signers.end()) {
            signers.push_back(std::move(signer));
        }
    };
    for (const auto& message : tx.messages) {
        add(message.kind->signer(*message.message));
    }
    if (!tx.authInfo.fee().payer().empty()) {
        add(MessageChecks::requireAccount(tx.authInfo.fee().payer(), "fee payer"));
    }
    return signers;
}

AnteOutcome AnteHandler::run(const DecodedTx& tx, Ledger& ledger, std::uint64_t height) const
{
    if (tx.messages.empty()) {
        throw TxError::sdk(sdkcode::invalidRequest, "must contain at least one message: invalid request");
    }
    for (const auto& message : tx.messages) {
        message.kind->validateBasic(*message.message);
    }
    const wire::Fee& fee = tx.authInfo.fee();
    const std::vector<std::string> signers = signersOf(tx);
    if (fee.gas_limit() > maxGasWanted) {
        throw TxError::sdk(sdkcode::invalidRequest,
            "invalid gas supplied; " + std::to_string(fee.gas_limit()) + " > " + std::to_string(maxGasWanted)
                + ": invalid request");
    }
    checkFeeCoins(fee);
    if (tx.raw.signatures().empty()) {
        throw TxError::sdk(sdkcode::noSignatures, "no signatures supplied");
    }
    // This check runs before the timeout and memo checks, so a signature-count error is reported
    // ahead of those.
    if (static_cast<std::size_t>(tx.raw.signatures_size()) != signers.size()) {
        throw TxError::sdk(sdkcode::unauthorized,
            "wrong number of signers; expected " + std::to_string(signers.size()) + ", got "
                + std::to_string(tx.raw.signatures_size()) + ": unauthorized");
    }
    // A timeout height of 0 means no timeout, and a tx is still accepted at exactly its timeout
    // height.
    if (tx.body.timeout_height() > 0 && height > tx.body.timeout_height()) {
        throw TxError::sdk(sdkcode::txTimeoutHeight,
            "tx timeout height; current height: " + std::to_string(height)
                + ", timeout height: " + std::to_string(tx.body.timeout_height()) + ": tx timeout height");
    }
    // size() counts bytes, so a multi-byte character counts more than once toward the 256.
    if (tx.body.memo().size() > maxMemoCharacters) {
        throw TxError::sdk(sdkcode::memoTooLarge,
            "maximum number of characters is 256 but received " + std::to_string(tx.body.memo().size())
                + " characters: memo too large");
    }
    AnteOutcome outcome;
    // Size gas is charged on the whole encoded transaction: 250 bytes cost 2500 gas.
    consumeGas(outcome.gasUsed, tx.bytes.size() * gasPerByte, fee.gas_limit(), "txSize");

    if (!fee.granter().empty()) {
        throw TxError::sdk(sdkcode::invalidRequest, "fee grants are not enabled: invalid request");
    }
    // signers cannot be empty here, because the message list is non-empty and each message yields
    // a signer.
    const std::string payer
        = fee.payer().empty() ? signers.front() : MessageChecks::requireAccount(fee.payer(), "fee payer");
    if (ledger.knownAccount(payer) == nullptr) {
        throw TxError::sdk(sdkcode::unknownAddress, "fee payer address: " + payer + " does not exist: unknown address");
    }
    // The fee is taken from the ledger passed in before any signature is verified.
    payFee(ledger, payer, fee);
    outcome.events.push_back(
        makeEvent("tx", { { "fee", MessageChecks::coinsText(fee.amount()) }, { "fee_payer", payer } }));

    // The signer infos are compared with signers only after the fee has been paid.
    if (static_cast<std::size_t>(tx.authInfo.signer_infos_size()) != signers.size()) {
        throw TxError::sdk(sdkcode::unauthorized,
            "invalid number of signer;  expected: " + std::to_string(signers.size()) + ", got "
                + std::to_string(tx.authInfo.signer_infos_size()) + ": unauthorized");
    }
    for (std::size_t i = 0; i < signers.size(); ++i) {
        Account* account = ledger.knownAccount(signers[i]);
        if (account == nullptr) {
            throw TxError::sdk(sdkcode::unknownAddress, "account " + signers[i] + " does not exist: unknown address");
        }
        const auto& info = tx.authInfo.signer_infos(static_cast<int>(i));
        // A signer info without a key depends on a key already stored on the account; the second
        // loop rejects the signer if there is none.
        if (!info.has_public_key()) {
            continue;
        }
        wire::PubKey key;
        key.ParseFromString(info.public_key().value());
        if (info.public_key().type_url() != "/cosmos.crypto.secp256k1.PubKey" || key.key().size() != publicKeySize) {
            throw TxError::sdk(sdkcode::invalidPubKey, "length of pubkey is incorrect: invalid pubkey");
        }
        if (Addresses::fromPublicKey(asBytes(key.key())) != signers[i]) {
            throw TxError::sdk(sdkcode::invalidPubKey,
                "pubKey does not match signer address " + signers[i] + " with signer index: " + std::to_string(i)
                    + ": invalid pubkey");
        }
        // A key already stored on the account is kept; the new key only had to match the signer's
        // address.
        if (account->publicKey.empty()) {
            const auto bytes = asBytes(key.key());
            account->publicKey.assign(bytes.begin(), bytes.end());
        }
    }
    for (std::size_t i = 0; i < signers.size(); ++i) {
        // The first loop threw for every unknown signer, so this lookup cannot be null.
        Account& account = *ledger.knownAccount(signers[i]);
        if (account.publicKey.empty()) {
            throw TxError::sdk(sdkcode::invalidPubKey, "pubkey on account is not set: invalid pubkey");
        }
        // Each signer costs 1000 gas on top of the size gas, charged before its signature is
        // checked.
        consumeGas(outcome.gasUsed, secp256k1VerifyGas, fee.gas_limit(), "ante verify: secp256k1");
        checkSignature(tx, i, account);
        // The acc_seq event records the sequence the signature was made for, before it is
        // advanced.
        outcome.events.push_back(
            makeEvent("tx", { { "acc_seq", signers[i] + "/" + std::to_string(account.sequence) } }));
        outcome.events.push_back(
            makeEvent("tx", { { "signature", toBase64(tx.raw.signatures(static_cast<int>(i))) } }));
        ++account.sequence;
    }
    return outcome;
}

void AnteHandler::checkSignature(const DecodedTx& tx, std::size_t index, const Account& account) const
{
    const auto& info = tx.authInfo.signer_infos(static_cast<int>(index));
    // A stale or future sequence is rejected before the sign document is built, so the error names
    // the sequence rather than the signature.
    if (info.sequence() != account.sequence) {
        throw TxError::sdk(sdkcode::wrongSequence,
            "account sequence mismatch, expected " + std::to_string(account.sequence) + ", got "
                + std::to_string(info.sequence()) + ": incorrect account sequence");
    }
    // The chain signs the sign document as its own serializer writes it, so an encoder that
    // writes a default value (an account number of 0) signs different bytes and fails here.
    wire::SignDoc document;
    document.set_body_bytes(tx.raw.body_bytes());
    document.set_auth_info_bytes(tx.raw.auth_info_bytes());
    document.set_chain_id(m_chainId);
    document.set_account_number(account.number);
    const std::string signBytes = document.SerializeAsString();
    const auto hash = ChainCrypto::sha256(signBytes);
    // Only single-signer direct mode is accepted; any other mode fails with the same verification
    // error as a bad signature.
    const bool direct = info.mode_info().has_single() && info.mode_info().single().mode() == signModeDirect;
    if (!direct || !ChainCrypto::verify(account.publicKey, hash, asBytes(tx.raw.signatures(static_cast<int>(index))))) {
        throw TxError::sdk(sdkcode::unauthorized,
            "signature verification failed; please verify account number (" + std::to_string(account.number)
                + "), sequence (" + std::to_string(account.sequence) + ") and chain-id (" + m_chainId
                + "): unauthorized");
    }
}

} // namespace tesku::devnode
