#pragma once

#include "chain/amount.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace tesku::devnode {

/// The node's JSON: key order is kept, so replies read like the chain's.
using Json = nlohmann::ordered_json;

/// One ABCI event: {"type": …, "attributes": [{"key", "value", "index": true}, …]}.
[[nodiscard]] Json makeEvent(
    std::string_view type, std::initializer_list<std::pair<std::string_view, std::string>> attributes);

/// The bank module's events for coins moving from one address to another.
void appendTransferEvents(Json& events, const std::string& from, const std::string& to, const std::string& coins);

/// The event the chain emits for every executed message: its type URL, signer, module (the
/// second part of the type URL, "bank" in "/cosmos.bank.v1beta1.MsgSend") and position.
[[nodiscard]] Json messageEvent(std::string_view typeUrl, const std::string& sender, std::size_t index);

/// A coin as the chain prints it in events and logs: amount then denomination, "100ntesku".
[[nodiscard]] std::string coinText(const Amount& amount, std::string_view denom);

/// {"denom": …, "amount": …}.
[[nodiscard]] Json coinJson(std::string_view denom, const Amount& amount);

/// RFC 3339 in UTC as protobuf's JSON writes a Timestamp: fractions of 0, 3, 6 or 9 digits.
[[nodiscard]] std::string formatTimestamp(std::int64_t seconds, std::int32_t nanos);

/// Seconds since the epoch of an RFC 3339 UTC time ("2025-01-02T03:04:05Z", fractions allowed),
/// or nothing when the text is not one.
[[nodiscard]] std::optional<std::int64_t> parseTimestamp(std::string_view text);

/// Standard Base64 with padding.
[[nodiscard]] std::string toBase64(std::string_view bytes);

} // namespace tesku::devnode
