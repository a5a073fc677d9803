#pragma once

#include "chain/chain_json.h"
#include "chain/ledger.h"

#include <google/protobuf/message.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tesku::devnode {

class MessageRegistry;

/// What a message sees while it executes inside a block.
struct ExecContext {
    Ledger& ledger;
    std::int64_t blockSeconds;
    /// The message's own events are appended here.
    Json& events;
    /// The chain's router, for messages that name other message types.
    const MessageRegistry& registry;
};

/// One kind of chain message: its type URL, its stateless checks, its signer, its JSON form and
/// its effect on the ledger. Checks and execution throw TxError with the chain's code and text.
/// The SDK's own modules check their messages in the message server, inside the block, so a
/// malformed one is accepted at broadcast and fails in its block; only the chain's own modules
/// still refuse theirs at broadcast.
class MessageKind {
public:
    virtual ~MessageKind() = default;

    [[nodiscard]] virtual std::string_view typeUrl() const = 0;
    [[nodiscard]] virtual std::unique_ptr<google::protobuf::Message> newMessage() const = 0;
    /// The checks the chain runs before the ante handler, at broadcast and again in the block.
    virtual void validateBasic(const google::protobuf::Message& message) const = 0;
    /// The account address that must sign; only called after validateBasic passed.
    [[nodiscard]] virtual std::string signer(const google::protobuf::Message& message) const = 0;
    [[nodiscard]] virtual Json toJson(const google::protobuf::Message& message) const = 0;
    virtual void execute(const google::protobuf::Message& message, ExecContext& context) const = 0;
};

/// A message kind over one generated protobuf class, so each kind works on its own type.
template <typename Proto> class TypedMessageKind : public MessageKind {
public:
    [[nodiscard]] std::unique_ptr<google::protobuf::Message> newMessage() const final
    {
        return std::make_unique<Proto>();
    }
    void validateBasic(const google::protobuf::Message& message) const final { check(cast(message)); }
    [[nodiscard]] std::string signer(const google::protobuf::Message& message) const final
    {
        return signerOf(cast(message));
    }
    [[nodiscard]] Json toJson(const google::protobuf::Message& message) const final
    {
        Json json { { "@type", typeUrl() } };
        json.update(fields(cast(message)));
        return json;
    }
    void execute(const google::protobuf::Message& message, ExecContext& context) const final
    {
        apply(cast(message), context);
    }

protected:
    /// Nothing by default: the SDK's modules check in `apply`.
    virtual void check(const Proto& /*message*/) const { }
    [[nodiscard]] virtual std::string signerOf(const Proto& message) const = 0;
    [[nodiscard]] virtual Json fields(const Proto& message) const = 0;
    virtual void apply(const Proto& message, ExecContext& context) const = 0;

private:
    static const Proto& cast(const google::protobuf::Message& message) { return static_cast<const Proto&>(message); }
};

} // namespace tesku::devnode
