/*
 * Turns raw transaction bytes into a DecodedTx and checks them as strictly as the chain. First the
 * TxRaw envelope is scanned on the wire for ADR-027 form. It is then parsed, and body and auth
 * info are parsed from their byte fields. After each parse, rejectUnknownFields walks the message
 * tree, unpacking every Any through resolve and checking every Coin's amount. Last, each body
 * message is matched to an executed kind from the registry and parsed into that kind's own message
 * type. Every failure throws a TxError with code txDecode.
 */
#include "chain/tx_decoder.h"

#include "chain/amount.h"
#include "chain/chain_crypto.h"
#include "chain/tx_error.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/unknown_field_set.h>

namespace tesku::devnode {

namespace {

// Unknown field numbers with this bit set are tolerated, but only under the body. For example, tag
// 1025 passes there and tag 5 does not.
constexpr int nonCriticalFieldBit = 1024;
constexpr int bytesWireType = 2;

// Every message gets the suffix ": tx parse error" appended.
TxError decodeError(const std::string& reason)
{
    return TxError::sdk(sdkcode::txDecode, reason + ": tx parse error");
}

struct Varint {
    std::uint64_t value = 0;
    std::size_t length = 0;
};

// Reads a little-endian base-128 varint starting at offset. For example, the bytes 0xAC 0x02 give
// value 44 + 2·128 = 300 with length 2. It throws when the input ends before a byte without the
// high bit, or after ten bytes without one.
Varint readVarint(std::string_view bytes, std::size_t offset)
{
    Varint out;
    for (unsigned shift = 0; offset + out.length < bytes.size() && shift < 64; shift += 7) {
        const auto byte = static_cast<std::uint8_t>(bytes[offset + out.length]);
        out.value |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
        ++out.length;
        if ((byte & 0x80) == 0) {
            return out;
        }
    }
    throw decodeError("invalid length; unexpected end of varint");
}

// Counts seven-bit groups: 127 needs 1 byte, 128 and 300 need 2.
std::size_t shortestVarintLength(std::uint64_t value)
{
    std::size_t length = 1;
    while (value >= 0x80) {
        value >>= 7;
        ++length;
    }
    return length;
}

// ADR-027: TxRaw holds only length-delimited fields, in ascending order, with length prefixes
// as short as possible, so that one transaction has exactly one encoding and one hash.
void rejectNonAdr027(std::string_view bytes)
{
    std::uint64_t previousTag = 0;
    std::size_t offset = 0;
    while (offset < bytes.size()) {
        const Varint key = readVarint(bytes, offset);
        const std::uint64_t tag = key.value >> 3;
        const std::uint64_t wireType = key.value & 7;
        // Every TxRaw field is bytes, so a varint or fixed field on the envelope is refused here.
        if (wireType != bytesWireType) {
            throw decodeError("expected 2 wire type, got " + std::to_string(wireType));
        }
        // Only a descending tag is refused; an equal tag passes this check.
        if (tag < previousTag) {
            throw decodeError("txRaw must follow ADR-027, got tagNum " + std::to_string(tag) + " after tagNum "
                + std::to_string(previousTag));
        }
        previousTag = tag;
        offset += key.length;
        const Varint length = readVarint(bytes, offset);
        // For example, length 5 written as 0x85 0x00 reads 2 bytes where 1 is enough, so the
        // transaction is rejected.
        if (length.length != shortestVarintLength(length.value)) {
            throw decodeError("length prefix varint for tagNum " + std::to_string(tag)
                + " is not as short as possible, read " + std::to_string(length.length) + ", only need "
                + std::to_string(shortestVarintLength(length.value)));
        }
        offset += length.length;
        // Compares against the bytes that remain rather than adding to offset, so a huge declared
        // length cannot overflow the sum.
        if (length.value > bytes.size() - offset) {
            throw decodeError("invalid length; unexpected end of field");
        }
        offset += static_cast<std::size_t>(length.value);
    }
}

void parseInto(google::protobuf::Message& message, const std::string& bytes)
{
    if (!message.ParseFromString(bytes)) {
        throw decodeError("failed to unmarshal " + message.GetDescriptor()->name());
    }
}

// Coin amounts are integers on the chain; anything else fails while decoding, not later.
void checkCoinAmount(const wire::Coin& coin)
{
    const std::string& amount = coin.amount();
    // A leading minus sign is removed before the digits are checked, and an empty amount is
    // accepted.
    const std::string_view digits = !amount.empty() && amount[0] == '-' ? std::string_view(amount).substr(1) : amount;
    if (!amount.empty() && !parseAmount(digits)) {
        throw decodeError("failed to unmarshal Coin: math/big: cannot unmarshal \"" + amount + "\" into a *big.Int");
    }
}

} // namespace

TxDecoder::TxDecoder(const MessageRegistry& registry)
    : m_registry(registry)
{
}

std::string TxDecoder::hashOf(std::string_view bytes)
{
    return ChainCrypto::hexUpper(ChainCrypto::sha256(bytes));
}

// The ADR-027 scan runs on the raw bytes before parsing, since parsing would hide the field order
// and the prefix lengths.
DecodedTx TxDecoder::decode(std::string bytes) const
{
    DecodedTx tx;
    tx.bytes = std::move(bytes);
    rejectNonAdr027(tx.bytes);
    parseInto(tx.raw, tx.bytes);
    rejectUnknownFields(tx.raw, false);
    parseInto(tx.body, tx.raw.body_bytes());
    // The body is the only part that may carry non-critical unknown fields.
    rejectUnknownFields(tx.body, true);
    parseInto(tx.authInfo, tx.raw.auth_info_bytes());
    rejectUnknownFields(tx.authInfo, false);
    // A message needs a kind the registry can execute. A type that routes accepts but that has no
    // executed kind fails here.
    for (const auto& any : tx.body.messages()) {
        const MessageKind* kind = m_registry.find(any.type_url());
        if (kind == nullptr) {
            throw decodeError(
                "no concrete type registered for type URL " + any.type_url() + " against interface *types.Msg");
        }
        auto message = kind->newMessage();
        parseInto(*message, any.value());
        tx.messages.push_back({ kind, std::move(message) });
    }
    return tx;
}

// Gives the empty message that an Any's value is parsed into: any executed kind, a secp256k1
// public key or a generic authorization. Any other type URL found anywhere in the transaction
// fails the decode.
std::unique_ptr<google::protobuf::Message> TxDecoder::resolve(const std::string& typeUrl) const
{
    if (const MessageKind* kind = m_registry.find(typeUrl)) {
        return kind->newMessage();
    }
    if (typeUrl == "/cosmos.crypto.secp256k1.PubKey") {
        return std::make_unique<wire::PubKey>();
    }
    if (typeUrl == "/cosmos.authz.v1beta1.GenericAuthorization") {
        return std::make_unique<wire::GenericAuthorization>();
    }
    throw decodeError("unable to resolve type URL " + typeUrl);
}

// Walks a message depth-first and fails at the first unknown field that is not allowed. The
// allowNonCritical flag is passed unchanged into every nested message, including messages unpacked
// from an Any.
void TxDecoder::rejectUnknownFields(const google::protobuf::Message& message, bool allowNonCritical) const
{
    const auto* reflection = message.GetReflection();
    const auto& unknown = reflection->GetUnknownFields(message);
    for (int i = 0; i < unknown.field_count(); ++i) {
        const int tag = unknown.field(i).number();
        if (!allowNonCritical || (tag & nonCriticalFieldBit) == 0) {
            throw decodeError(
                "unknown field with tag " + std::to_string(tag) + " in " + message.GetDescriptor()->name());
        }
    }
    if (const auto* coin = dynamic_cast<const wire::Coin*>(&message)) {
        checkCoinAmount(*coin);
    }
    // An Any is checked through its unpacked content, and it returns here because its own fields
    // hold no messages.
    if (const auto* any = dynamic_cast<const wire::Any*>(&message)) {
        auto resolved = resolve(any->type_url());
        parseInto(*resolved, any->value());
        rejectUnknownFields(*resolved, allowNonCritical);
        return;
    }
    std::vector<const google::protobuf::FieldDescriptor*> fields;
    reflection->ListFields(message, &fields);
    // Only message-typed fields can hold further unknown fields, coins or Anys, so scalar fields
    // are skipped.
    for (const auto* field : fields) {
        if (field->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE) {
            continue;
        }
        if (field->is_repeated()) {
            for (int i = 0; i < reflection->FieldSize(message, field); ++i) {
                rejectUnknownFields(reflection->GetRepeatedMessage(message, field, i), allowNonCritical);
            }
        } else {
            rejectUnknownFields(reflection->GetMessage(message, field), allowNonCritical);
        }
    }
}

} // namespace tesku::devnode
