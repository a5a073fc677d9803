#pragma once

#include "chain/message_kind.h"

#include <memory>
#include <string_view>
#include <vector>

namespace tesku::devnode {

/// The message kinds the node executes, found by type URL, and the wider set of message types
/// the chain's router knows.
class MessageRegistry {
public:
    MessageRegistry();

    /// The kind with this type URL, or null.
    [[nodiscard]] const MessageKind* find(std::string_view typeUrl) const;

    /// Whether the chain has a handler for this type URL, executed here or not; an
    /// authorization may only name such a type.
    [[nodiscard]] bool routes(std::string_view typeUrl) const;

private:
    std::vector<std::unique_ptr<MessageKind>> m_kinds;
};

} // namespace tesku::devnode
