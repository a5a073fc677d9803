/*
 * Builds signed transactions for devnode tests straight from protobuf messages and libsecp256k1.
 * Each message helper fills one message and wraps it with pack into an Any under its type URL.
 * signedTx places those Anys in a TxBody, builds AuthInfo with the signing key's compressed public
 * key and sequence, and signs the serialized SignDoc. sign hashes with SHA-256 and can rewrite the
 * s half of the signature through negateS. TestKey::fromSeed derives a repeatable key and its two
 * addresses from a single byte.
 */
#include "tx_factory.h"

#include "core/crypto/address_service.h"

#include <secp256k1.h>

#include <openssl/sha.h>

#include <stdexcept>

namespace tesku::devnode::test {

namespace {

// The n of negateS's n − s, as 32 big-endian bytes with the most significant byte first.
constexpr std::array<std::uint8_t, 32> curveOrder { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xBA, 0xAE, 0xDC, 0xE6, 0xAF, 0x48, 0xA0, 0x3B, 0xBF, 0xD2, 0x5E, 0x8C, 0xD0, 0x36,
    0x41, 0x41 };

secp256k1_context* context()
{
    // A function-local static, so it is created once on first use, shared by every call and kept
    // for the life of the process.
    static secp256k1_context* const instance = secp256k1_context_create(SECP256K1_CONTEXT_NONE);
    return instance;
}

std::vector<std::uint8_t> compressedPublicKey(const std::array<std::uint8_t, 32>& secret)
{
    secp256k1_pubkey key;
    // The library returns 0 for a secret it cannot use as a key, and that becomes an exception
    // here.
    if (secp256k1_ec_pubkey_create(context(), &key, secret.data()) != 1) {
        throw std::runtime_error("bad test key");
    }
    // A compressed key is 33 bytes. length is passed in and out of the serializer.
    std::vector<std::uint8_t> out(33);
    std::size_t length = out.size();
    secp256k1_ec_pubkey_serialize(context(), out.data(), &length, &key, SECP256K1_EC_COMPRESSED);
    return out;
}

// s → n − s on 32-byte big-endian numbers.
void negateS(std::uint8_t* s)
{
    int borrow = 0;
    // Walks from the last, least significant byte to the first, subtracting with a borrow. The
    // test i-- > 0 stops after index 0 without wrapping the unsigned counter.
    for (std::size_t i = 32; i-- > 0;) {
        const int difference = curveOrder[i] - s[i] - borrow;
        borrow = difference < 0 ? 1 : 0;
        // Adding 256 when a borrow occurs keeps the byte in 0..255. For example, 0x41 − 0x50 = −15
        // sets the borrow to 1 and stores 241.
        s[i] = static_cast<std::uint8_t>(difference + 256 * borrow);
    }
}

std::string sign(const std::string& signDoc, const std::array<std::uint8_t, 32>& secret, bool highS)
{
    std::array<std::uint8_t, 32> hash {};
    // The SignDoc bytes are hashed once, and the 32-byte digest is what secp256k1 signs.
    SHA256(reinterpret_cast<const unsigned char*>(signDoc.data()), signDoc.size(), hash.data());
    secp256k1_ecdsa_signature signature;
    // Null nonce function and data select the library's default deterministic nonce, so the same
    // key and SignDoc give the same signature on every run.
    if (secp256k1_ecdsa_sign(context(), &signature, hash.data(), secret.data(), nullptr, nullptr) != 1) {
        throw std::runtime_error("signing failed");
    }
    // The compact form is r followed by s, 32 bytes each, so s starts at offset 32.
    std::string compact(64, '\0');
    secp256k1_ecdsa_signature_serialize_compact(
        context(), reinterpret_cast<unsigned char*>(compact.data()), &signature);
    // libsecp256k1 emits s in its low form, so negating it yields the high-s form of the same
    // signature.
    if (highS) {
        negateS(reinterpret_cast<std::uint8_t*>(compact.data() + 32));
    }
    return compact;
}

wire::Coin coin(const std::string& amount)
{
    wire::Coin out;
    // Every coin in these messages uses the one denom ntesku. The amount is a decimal string,
    // passed through unchecked.
    out.set_denom("ntesku");
    out.set_amount(amount);
    return out;
}

} // namespace

TestKey TestKey::fromSeed(std::uint8_t seed)
{
    TestKey key;
    // Every byte of the secret is the seed, so the same seed always yields the same key and
    // addresses.
    key.secret.fill(seed);
    key.publicKey = compressedPublicKey(key.secret);
    key.address = AddressService::fromPublicKey(key.publicKey);
    key.valoperAddress = AddressService::toValoperAddress(key.address);
    return key;
}

wire::Any TxFactory::pack(const std::string& typeUrl, const google::protobuf::Message& message)
{
    wire::Any any;
    any.set_type_url(typeUrl);
    // The value holds the message's serialized bytes. The type URL is not checked against the
    // message's actual type.
    any.set_value(message.SerializeAsString());
    return any;
}

std::string TxFactory::signedTx(
    const TestKey& signer, const std::vector<wire::Any>& messages, const SignOptions& options)
{
    // With an impostor, its secret signs and its public key is announced. The messages keep
    // whatever addresses they were built with, and signer is then unused.
    const TestKey& key = options.impostor != nullptr ? *options.impostor : signer;
    wire::TxBody body;
    for (const auto& message : messages) {
        *body.add_messages() = message;
    }
    wire::PubKey publicKey;
    publicKey.set_key(std::string(key.publicKey.begin(), key.publicKey.end()));
    wire::AuthInfo authInfo;
    auto* info = authInfo.add_signer_infos();
    *info->mutable_public_key() = pack("/cosmos.crypto.secp256k1.PubKey", publicKey);
    info->mutable_mode_info()->mutable_single()->set_mode(1);
    info->set_sequence(options.sequence);
    authInfo.mutable_fee()->set_gas_limit(10'000'000'000'000);

    // The SignDoc covers the exact body and auth-info bytes sent in TxRaw, plus the chain ID and
    // account number. Options that differ from the node's state therefore give a signature over
    // bytes the node will not reconstruct.
    wire::SignDoc signDoc;
    signDoc.set_body_bytes(body.SerializeAsString());
    signDoc.set_auth_info_bytes(authInfo.SerializeAsString());
    signDoc.set_chain_id(options.chainId);
    signDoc.set_account_number(options.accountNumber);

    wire::TxRaw raw;
    // Copies the already serialized bytes instead of serializing again, so the bytes that were
    // signed and the bytes that are sent are identical.
    raw.set_body_bytes(signDoc.body_bytes());
    raw.set_auth_info_bytes(signDoc.auth_info_bytes());
    // One signature, matching the single signer info.
    raw.add_signatures(sign(signDoc.SerializeAsString(), key.secret, options.highS));
    return raw.SerializeAsString();
}

wire::Any TxFactory::send(const std::string& from, const std::string& to, const std::string& amount)
{
    wire::MsgSend message;
    message.set_from_address(from);
    message.set_to_address(to);
    *message.add_amount() = coin(amount);
    return pack("/cosmos.bank.v1beta1.MsgSend", message);
}

wire::Any TxFactory::vote(std::uint64_t proposal, const std::string& voter, std::int32_t option)
{
    wire::MsgVote message;
    message.set_proposal_id(proposal);
    message.set_voter(voter);
    message.set_option(option);
    return pack("/cosmos.gov.v1.MsgVote", message);
}

wire::Any TxFactory::unjail(const std::string& valoper)
{
    wire::MsgUnjail message;
    message.set_validator_addr(valoper);
    return pack("/cosmos.slashing.v1beta1.MsgUnjail", message);
}

wire::Any TxFactory::grant(
    const std::string& granter, const std::string& grantee, const std::string& msgType, std::int64_t expirationSeconds)
{
    wire::GenericAuthorization authorization;
    authorization.set_msg(msgType);
    wire::MsgGrant message;
    message.set_granter(granter);
    message.set_grantee(grantee);
    *message.mutable_grant()->mutable_authorization()
        = pack("/cosmos.authz.v1beta1.GenericAuthorization", authorization);
    // Only the seconds of the expiration are set.
    message.mutable_grant()->mutable_expiration()->set_seconds(expirationSeconds);
    return pack("/cosmos.authz.v1beta1.MsgGrant", message);
}

wire::Any TxFactory::deposit(const std::string& participant, const std::string& amount)
{
    wire::MsgDepositCollateral message;
    // participant is passed through as given; the coin uses the same ntesku denom as send.
    message.set_participant(participant);
    *message.mutable_amount() = coin(amount);
    return pack("/inference.collateral.MsgDepositCollateral", message);
}

wire::Any TxFactory::withdraw(const std::string& participant, const std::string& amount)
{
    wire::MsgWithdrawCollateral message;
    message.set_participant(participant);
    *message.mutable_amount() = coin(amount);
    return pack("/inference.collateral.MsgWithdrawCollateral", message);
}

} // namespace tesku::devnode::test
