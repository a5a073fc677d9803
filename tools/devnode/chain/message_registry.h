#pragma once

#include "chain/message_kind.h"

#include <memory>
#include <string_view>
#include <vector>

namespace tesku::devnode {

/// The message kinds the chain knows, found by type URL.
class MessageRegistry {
public:
    MessageRegistry();

    /// The kind with this type URL, or null.
    [[nodiscard]] const MessageKind* find(std::string_view typeUrl) const;

private:
    std::vector<std::unique_ptr<MessageKind>> m_kinds;
};

} // namespace tesku::devnode
