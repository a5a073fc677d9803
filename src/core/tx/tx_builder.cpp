/*
 * Builds a signed Cosmos transaction from protobuf pieces. The messages become a TxBody, and the
 * public key and sequence become an AuthInfo. Both are combined with the chain id and account
 * number into the SignDoc, whose SHA-256 hash is signed. Body, auth info and signature are then
 * packed into a TxRaw and returned as Base64. Body and auth info are built once and reused
 * unchanged in both the SignDoc and the TxRaw.
 */
#include "core/tx/tx_builder.h"

#include "core/chain_constants.h"
#include "core/crypto/tx_signer.h"
#include "core/encoding.h"
#include "core/tx/protobuf_writer.h"

namespace tesku {

namespace {

constexpr std::string_view secp256k1PubKeyTypeUrl = "/cosmos.crypto.secp256k1.PubKey";
// Direct sign mode, as written into the signer's ModeInfo.Single.
constexpr std::uint64_t signModeDirect = 1;

// Wraps an encoded message in a protobuf Any, with the type URL as field 1 and the bytes as field
// 2.
std::vector<std::uint8_t> encodeAny(std::string_view typeUrl, std::span<const std::uint8_t> value)
{
    ProtobufWriter any;
    any.writeString(1, typeUrl);
    any.writeBytes(2, value);
    return any.toBytes();
}

} // namespace

std::string TxBuilder::buildAndSign(
    std::uint64_t accountNumber, const TxMessage& message, const KeyPair& keys, std::uint64_t sequence)
{
    // A one-element array that converts to the span the multi-message path takes.
    const TxMessage* const messages[] = { &message };
    return buildAndSignMulti(accountNumber, messages, keys, sequence);
}

std::string TxBuilder::buildAndSignMulti(std::uint64_t accountNumber, std::span<const TxMessage* const> messages,
    const KeyPair& keys, std::uint64_t sequence)
{
    const SignedParts parts { .body = buildTxBody(messages), .authInfo = buildAuthInfo(keys.publicKey, sequence) };
    const std::vector<std::uint8_t> signDoc = buildSignDoc(accountNumber, parts);
    // Only the hash of the SignDoc is signed; the SignDoc itself is never sent.
    const Signature signature = TxSigner::sign(TxSigner::sha256Hash(signDoc), keys.privateKey.span());
    return toBase64(buildTxRaw(parts, signature));
}

std::vector<std::uint8_t> TxBuilder::buildTxBody(std::span<const TxMessage* const> messages)
{
    ProtobufWriter body;
    for (const TxMessage* message : messages) {
        // Each message becomes one repeated field 1 of the body, in the given order; an empty span
        // gives an empty body.
        body.writeMessage(1, encodeAny(message->typeUrl(), message->encode()));
    }
    return body.toBytes();
}

std::vector<std::uint8_t> TxBuilder::buildAuthInfo(std::span<const std::uint8_t> publicKey, std::uint64_t sequence)
{
    ProtobufWriter pubKey;
    pubKey.writeBytes(1, publicKey);

    ProtobufWriter single;
    single.writeVarint(1, signModeDirect);
    ProtobufWriter modeInfo;
    // ModeInfo field 1 holds Single, whose own field 1 is the sign mode.
    modeInfo.writeMessage(1, single.toBytes());

    ProtobufWriter signerInfo;
    signerInfo.writeMessage(1, encodeAny(secp256k1PubKeyTypeUrl, pubKey.toBytes()));
    signerInfo.writeMessage(2, modeInfo.toBytes());
    signerInfo.writeVarint(3, sequence);

    // No fee coins (field 1 absent), no payer, no granter.
    ProtobufWriter fee;
    // Fee field 2 is the gas limit.
    fee.writeVarint(2, gasLimit);

    ProtobufWriter authInfo;
    authInfo.writeMessage(1, signerInfo.toBytes());
    authInfo.writeMessage(2, fee.toBytes());
    return authInfo.toBytes();
}

std::vector<std::uint8_t> TxBuilder::buildSignDoc(std::uint64_t accountNumber, const SignedParts& parts)
{
    ProtobufWriter signDoc;
    signDoc.writeBytes(1, parts.body);
    signDoc.writeBytes(2, parts.authInfo);
    // The chain id is signed, so the same bytes signed for another chain id would not verify here.
    signDoc.writeString(3, chainId);
    // A node verifies against the SignDoc it rebuilds with a standard encoder, which leaves a
    // zero account number out. Writing "20 00" here would sign different bytes, and every
    // transaction of account number 0 would fail verification.
    if (accountNumber != 0) {
        signDoc.writeVarint(4, accountNumber);
    }
    return signDoc.toBytes();
}

std::vector<std::uint8_t> TxBuilder::buildTxRaw(const SignedParts& parts, std::span<const std::uint8_t> signature)
{
    ProtobufWriter txRaw;
    // These must be the very bytes placed in the SignDoc, or the signature would not match what
    // the node rebuilds.
    txRaw.writeBytes(1, parts.body);
    txRaw.writeBytes(2, parts.authInfo);
    txRaw.writeBytes(3, signature);
    return txRaw.toBytes();
}

} // namespace tesku
