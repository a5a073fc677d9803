#pragma once

#include "chain/message_registry.h"
#include "tesku_tx.pb.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tesku::devnode {

/// One message of a decoded transaction, with the kind that executes it.
struct DecodedMessage {
    const MessageKind* kind = nullptr;
    std::unique_ptr<google::protobuf::Message> message;
};

/// A transaction as the chain decodes it: the raw envelope, body, auth info and typed messages.
struct DecodedTx {
    std::string bytes;
    wire::TxRaw raw;
    wire::TxBody body;
    wire::AuthInfo authInfo;
    std::vector<DecodedMessage> messages;
};

/// Decodes transaction bytes as strictly as the chain: TxRaw must follow ADR-027 (ascending
/// fields, shortest length prefixes), unknown fields are refused (non-critical ones only in the
/// body), every Any must resolve to a known type and every coin amount must be an integer.
/// Failures throw TxError code 2 ("tx parse error").
class TxDecoder {
public:
    explicit TxDecoder(const MessageRegistry& registry);

    [[nodiscard]] DecodedTx decode(std::string bytes) const;

    /// The transaction hash: upper-case hex of SHA-256 of the bytes.
    [[nodiscard]] static std::string hashOf(std::string_view bytes);

private:
    [[nodiscard]] std::unique_ptr<google::protobuf::Message> resolve(const std::string& typeUrl) const;
    void rejectUnknownFields(const google::protobuf::Message& message, bool allowNonCritical) const;

    const MessageRegistry& m_registry;
};

} // namespace tesku::devnode
