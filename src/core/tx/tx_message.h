#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tesku {

/// One chain message: its protobuf type URL and its encoded body, ready to be wrapped in an Any.
class TxMessage {
public:
    virtual ~TxMessage() = default;

    /// Returns the type URL ("/cosmos.bank.v1beta1.MsgSend", …).
    [[nodiscard]] virtual std::string_view typeUrl() const = 0;
    /// Returns the protobuf bytes of the message body, every field written.
    [[nodiscard]] virtual std::vector<std::uint8_t> encode() const = 0;

protected:
    TxMessage() = default;
    TxMessage(const TxMessage&) = default;
    TxMessage(TxMessage&&) = default;
    TxMessage& operator=(const TxMessage&) = default;
    TxMessage& operator=(TxMessage&&) = default;
};

} // namespace tesku
