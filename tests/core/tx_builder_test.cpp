/*
 * Builds and signs transactions for every message kind, then decodes them with generated protobuf
 * classes and verifies the signature as a chain node would. A fixture derives a key pair and
 * address from a fixed mnemonic. Each test signs, Base64-decodes the result into the raw
 * transaction, its body and its auth info, then checks fields, exact auth-info bytes or signature
 * acceptance. The signature check rebuilds the signed document on its own. A mismatch in account
 * number, chain ID or encoding therefore shows up as a rejected signature.
 */
#include "core/chain_constants.h"
#include "core/crypto/address_service.h"
#include "core/crypto/hd_key_service.h"
#include "core/encoding.h"
#include "core/tx/collateral_messages.h"
#include "core/tx/msg_grant.h"
#include "core/tx/msg_send.h"
#include "core/tx/msg_unjail.h"
#include "core/tx/msg_vote.h"
#include "core/tx/tx_builder.h"

#include "tesku_tx.pb.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/sha.h>
#include <secp256k1.h>

#include <functional>
#include <memory>

namespace tesku {
namespace {

constexpr const char* mnemonic = "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon "
                                 "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon "
                                 "abandon abandon abandon art";

// The output is sized at 3 bytes per 4 characters. EVP_DecodeBlock counts padding as zero bytes,
// so the trailing = signs are trimmed afterwards. For example, QQ== decodes to 3 bytes, 2 of them
// padding, leaving 1.
std::string fromBase64(const std::string& text)
{
    std::string bytes(text.size() / 4 * 3, '\0');
    const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    EXPECT_GE(length, 0) << "not Base64";
    // Only the last two characters can be padding; min keeps the start iterator in range for text
    // shorter than 2.
    const auto padding = static_cast<std::size_t>(std::count(
        text.end() - std::min<std::ptrdiff_t>(2, static_cast<std::ptrdiff_t>(text.size())), text.end(), '='));
    bytes.resize(static_cast<std::size_t>(std::max(length, 0)) - padding);
    return bytes;
}

std::string hexOf(const std::string& bytes)
{
    return toHex(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

/// A signed transaction read back with generated protobuf code, never with the wallet's writer.
struct DecodedTx {
    wire::TxRaw raw;
    wire::TxBody body;
    wire::AuthInfo authInfo;
};

// EXPECT rather than ASSERT lets the helper return a value. A parse failure is recorded, and later
// checks see empty messages.
DecodedTx decode(const std::string& base64)
{
    DecodedTx tx;
    EXPECT_TRUE(tx.raw.ParseFromString(fromBase64(base64)));
    EXPECT_TRUE(tx.body.ParseFromString(tx.raw.body_bytes()));
    EXPECT_TRUE(tx.authInfo.ParseFromString(tx.raw.auth_info_bytes()));
    return tx;
}

// Verifies the signature the way a node does: rebuild the SignDoc with a standard encoder
// from the raw body and auth-info bytes, hash it, and check it against the key in AuthInfo.
bool nodeAcceptsSignature(const DecodedTx& tx, std::uint64_t accountNumber, const std::string& chainIdText)
{
    wire::SignDoc signDoc;
    signDoc.set_body_bytes(tx.raw.body_bytes());
    signDoc.set_auth_info_bytes(tx.raw.auth_info_bytes());
    signDoc.set_chain_id(chainIdText);
    signDoc.set_account_number(accountNumber);
    // The generated class serialises this, not the wallet's writer, so the two encodings must
    // agree byte for byte for the hash to match.
    const std::string signBytes = signDoc.SerializeAsString();
    std::array<unsigned char, 32> hash {};
    SHA256(reinterpret_cast<const unsigned char*>(signBytes.data()), signBytes.size(), hash.data());

    wire::PubKey pubKey;
    // Exactly one signature and one signer info are expected; any other shape is rejected before
    // the key is parsed.
    if (tx.raw.signatures_size() != 1 || tx.authInfo.signer_infos_size() != 1
        || !pubKey.ParseFromString(tx.authInfo.signer_infos(0).public_key().value())) {
        return false;
    }
    struct ContextDeleter {
        void operator()(secp256k1_context* context) const { secp256k1_context_destroy(context); }
    };
    // The deleter frees the context on every return path.
    const std::unique_ptr<secp256k1_context, ContextDeleter> context(secp256k1_context_create(SECP256K1_CONTEXT_NONE));
    secp256k1_pubkey point;
    secp256k1_ecdsa_signature signature;
    const std::string& compact = tx.raw.signatures(0);
    // The signature must be the 64-byte compact form, r followed by s.
    return compact.size() == 64
        && secp256k1_ec_pubkey_parse(
               context.get(), &point, reinterpret_cast<const unsigned char*>(pubKey.key().data()), pubKey.key().size())
        == 1
        && secp256k1_ecdsa_signature_parse_compact(
               context.get(), &signature, reinterpret_cast<const unsigned char*>(compact.data()))
        == 1
        // verify refuses a high-S signature, as the chain does
        && secp256k1_ecdsa_verify(context.get(), &signature, hash.data(), &point) == 1;
}

class TxBuilderTest : public ::testing::Test {
protected:
    // The key pair is derived afresh for each test from the fixed mnemonic, and the address comes
    // from its public key.
    KeyPair keys = HDKeyService::deriveKeyPair(mnemonic);
    std::string address = AddressService::fromPublicKey(keys.publicKey);

    std::string sign(const TxMessage& message, std::uint64_t accountNumber, std::uint64_t sequence)
    {
        return TxBuilder::buildAndSign(accountNumber, message, keys, sequence);
    }
};

TEST_F(TxBuilderTest, AuthInfoHasTheFixedLayout)
{
    const DecodedTx tx = decode(sign(MsgUnjail("teskuvaloper1x"), 1, 0));
    // The public-key Any has a type URL of 31 = 0x1f bytes, then a value of 35 = 0x23 bytes
    // holding field 1 with the 33-byte compressed key.
    const std::string pubKeyAny = "0a1f" + hexOf("/cosmos.crypto.secp256k1.PubKey")
        + "1223"
          "0a21"
        + toHex(keys.publicKey);
    // SignerInfo holds the key Any of 2+31+2+35 = 70 = 0x46 bytes, then mode info 1204 wrapping
    // single 0a02 with mode 1, then sequence 0 written as 1800.
    const std::string signerInfo = "0a46" + pubKeyAny
        + "1204"
          "0a02"
          "0801"
          "1800";
    // AuthInfo holds the signer info of 2+70+2+4+2 = 80 = 0x50 bytes, then an 8-byte fee with no
    // coins and gas limit 10000000000000 as varint field 2.
    EXPECT_EQ(hexOf(tx.raw.auth_info_bytes()),
        "0a50" + signerInfo
            + "1208"
              "1080c0caf384a302");

    // Sequence 300 takes a two-byte varint, while the fee and the mode stay fixed.
    const DecodedTx later = decode(sign(MsgUnjail("teskuvaloper1x"), 1, 300));
    EXPECT_EQ(later.authInfo.signer_infos(0).sequence(), 300U);
    EXPECT_EQ(later.authInfo.fee().gas_limit(), gasLimit);
    EXPECT_EQ(later.authInfo.fee().amount_size(), 0);
    EXPECT_EQ(later.authInfo.signer_infos(0).mode_info().single().mode(), 1);
}

TEST_F(TxBuilderTest, EveryMessageKindDecodesAndVerifiesForAnyAccountNumberAndSequence)
{
    const MsgSend send(address, "tesku1recipient", "1234567891");
    const MsgVote vote(12, address, VoteOption::noWithVeto);
    const MsgUnjail unjail(AddressService::toValoperAddress(address));
    const MsgDepositCollateral deposit(address, "500");
    const MsgWithdrawCollateral withdraw(address, "0");
    const MsgGrant grant(address, "tesku1grantee", std::string(mlOpsMessageTypes[0]),
        std::chrono::system_clock::time_point { std::chrono::seconds(2'000'000'000) });

    using Check = std::function<void(const std::string&)>;
    const std::vector<std::pair<const TxMessage*, Check>> kinds = {
        { &send,
            [&](const std::string& value) {
                wire::MsgSend decoded;
                ASSERT_TRUE(decoded.ParseFromString(value));
                EXPECT_EQ(decoded.from_address(), address);
                EXPECT_EQ(decoded.to_address(), "tesku1recipient");
                ASSERT_EQ(decoded.amount_size(), 1);
                EXPECT_EQ(decoded.amount(0).denom(), "ntesku");
                EXPECT_EQ(decoded.amount(0).amount(), "1234567891");
            } },
        { &vote,
            [&](const std::string& value) {
                wire::MsgVote decoded;
                ASSERT_TRUE(decoded.ParseFromString(value));
                EXPECT_EQ(decoded.proposal_id(), 12U);
                EXPECT_EQ(decoded.voter(), address);
                EXPECT_EQ(decoded.option(), 4);
                EXPECT_EQ(decoded.metadata(), "");
            } },
        { &unjail,
            [&](const std::string& value) {
                wire::MsgUnjail decoded;
                ASSERT_TRUE(decoded.ParseFromString(value));
                EXPECT_EQ(decoded.validator_addr(), unjail.validatorAddress());
            } },
        { &deposit,
            [&](const std::string& value) {
                wire::MsgDepositCollateral decoded;
                ASSERT_TRUE(decoded.ParseFromString(value));
                EXPECT_EQ(decoded.participant(), address);
                EXPECT_EQ(decoded.amount().amount(), "500");
                EXPECT_EQ(decoded.amount().denom(), "ntesku");
            } },
        { &withdraw,
            [&](const std::string& value) {
                wire::MsgWithdrawCollateral decoded;
                ASSERT_TRUE(decoded.ParseFromString(value));
                EXPECT_EQ(decoded.amount().amount(), "0");
            } },
        { &grant,
            [&](const std::string& value) {
                wire::MsgGrant decoded;
                ASSERT_TRUE(decoded.ParseFromString(value));
                EXPECT_EQ(decoded.grantee(), "tesku1grantee");
                EXPECT_EQ(decoded.grant().expiration().seconds(), 2'000'000'000);
            } },
    };

    for (const auto& [message, check] : kinds) {
        // Account number 4294967296 is 2^32, which needs more than 32 bits, so any narrowing would
        // change the signed bytes.
        for (const std::uint64_t accountNumber : { 0ULL, 1ULL, 4'294'967'296ULL }) {
            for (const std::uint64_t sequence : { 0ULL, 7ULL }) {
                SCOPED_TRACE(std::string(message->typeUrl()) + " account " + std::to_string(accountNumber)
                    + " sequence " + std::to_string(sequence));
                const DecodedTx tx = decode(sign(*message, accountNumber, sequence));
                ASSERT_EQ(tx.body.messages_size(), 1);
                EXPECT_EQ(tx.body.messages(0).type_url(), message->typeUrl());
                check(tx.body.messages(0).value());
                EXPECT_EQ(tx.body.memo(), "");
                EXPECT_EQ(tx.authInfo.signer_infos(0).sequence(), sequence);
                EXPECT_TRUE(nodeAcceptsSignature(tx, accountNumber, std::string(chainId)));
                // Changing the account number or the chain ID must break verification, which
                // proves both are bound into the signed bytes.
                EXPECT_FALSE(nodeAcceptsSignature(tx, accountNumber + 1, std::string(chainId)));
                EXPECT_FALSE(nodeAcceptsSignature(tx, accountNumber, "tesku-other"));
            }
        }
    }
}

TEST_F(TxBuilderTest, SigningIsDeterministicAndSingleEqualsMulti)
{
    const MsgSend send(address, "tesku1recipient", "1");
    const std::string first = sign(send, 9, 4);
    // Signing the same input twice gives identical text, so signing is deterministic.
    EXPECT_EQ(sign(send, 9, 4), first);
    const TxMessage* const list[] = { &send };
    // A one-element list through the multi-message path gives the same transaction.
    EXPECT_EQ(TxBuilder::buildAndSignMulti(9, list, keys, 4), first);
    // Padded Base64 output always has a length divisible by 4.
    EXPECT_EQ(first.size() % 4, 0U);
    // Only the sequence differs here, yet the output changes.
    EXPECT_NE(sign(send, 9, 5), first);
}

TEST_F(TxBuilderTest, GrantBatchIsOneTransactionWithOneSignature)
{
    // The wallet's own address is the granter, and the expiration comes from the current time.
    const std::vector<MsgGrant> grants = buildMlOpsGrants("tesku1grantee", address);
    std::vector<const TxMessage*> messages;
    for (const MsgGrant& grant : grants) {
        messages.push_back(&grant);
    }
    // All 27 grants go into one body under account 0 and sequence 0.
    const DecodedTx tx = decode(TxBuilder::buildAndSignMulti(0, messages, keys, 0));
    ASSERT_EQ(tx.body.messages_size(), 27);
    for (int i = 0; i < 27; ++i) {
        wire::MsgGrant decoded;
        ASSERT_TRUE(decoded.ParseFromString(tx.body.messages(i).value()));
        wire::GenericAuthorization authorization;
        ASSERT_TRUE(authorization.ParseFromString(decoded.grant().authorization().value()));
        EXPECT_EQ(authorization.msg(), mlOpsMessageTypes[static_cast<std::size_t>(i)]);
    }
    // One signature covers the whole batch.
    EXPECT_EQ(tx.raw.signatures_size(), 1);
    EXPECT_TRUE(nodeAcceptsSignature(tx, 0, std::string(chainId)));
}

} // namespace
} // namespace tesku
