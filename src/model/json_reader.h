#pragma once

#include "core/amount.h"

#include <QString>

#include <simdjson.h>

#include <cstdint>
#include <optional>
#include <string_view>

/// Tolerant reading of chain JSON with simdjson On-Demand: a missing key, a null or a value of
/// the wrong shape gives "nothing" instead of a failure, so one odd field costs only itself.
/// Numbers are read from their raw tokens, so a value beyond 64 bits is still a valid text.
///
/// On-Demand reads forward: a child object or array taken from a parent must be used before
/// the next key of that parent is asked for.
namespace tesku::json {

using Object = simdjson::ondemand::object;
using Array = simdjson::ondemand::array;
using Value = simdjson::ondemand::value;

/// A whole JSON reply whose root is an object, checked from end to end before any field is
/// read: On-Demand alone would happily read the fields ahead of a cut in a truncated reply.
/// Numbers are only checked as tokens, never converted, so any size passes.
class Document {
public:
    /// Copies `body`; throws Error when it is not one complete JSON object.
    explicit Document(std::string_view body);
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    Document(Document&&) = delete;
    Document& operator=(Document&&) = delete;
    ~Document() = default;

    /// The root object.
    [[nodiscard]] Object& root() noexcept { return m_root; }

private:
    simdjson::padded_string m_text;
    simdjson::ondemand::parser m_parser;
    simdjson::ondemand::document m_document;
    Object m_root;
};

/// Returns the value under `key`, or nothing when the key is missing or the object unreadable.
[[nodiscard]] std::optional<Value> field(Object& object, std::string_view key) noexcept;

/// Returns `value` as an object, or nothing when it is not one.
[[nodiscard]] std::optional<Object> asObject(Value value) noexcept;

/// Returns an element met while walking an array as an object, or nothing when it is not one.
[[nodiscard]] std::optional<Object> elementObject(simdjson::simdjson_result<Value> element) noexcept;

/// Returns `value` as an array, or nothing when it is not one.
[[nodiscard]] std::optional<Array> asArray(Value value) noexcept;

/// Returns the text of a string (unescaped), a number or a boolean (their JSON token), or
/// nothing for null, objects and arrays.
[[nodiscard]] std::optional<std::string_view> asText(Value value) noexcept;

/// The object under `key`, or nothing.
[[nodiscard]] std::optional<Object> objectField(Object& object, std::string_view key) noexcept;

/// The array under `key`, or nothing.
[[nodiscard]] std::optional<Array> arrayField(Object& object, std::string_view key) noexcept;

/// The text under `key` (see asText), or nothing.
[[nodiscard]] std::optional<std::string_view> textField(Object& object, std::string_view key) noexcept;

/// The text under `key` as a QString, or `fallback`.
[[nodiscard]] QString stringField(Object& object, std::string_view key, const QString& fallback = {}) noexcept;

/// Reads a whole decimal text (an optional "-" then digits) as a 64-bit integer; nothing when
/// it is not one or does not fit.
[[nodiscard]] std::optional<std::int64_t> parseInteger(std::string_view text) noexcept;

/// Reads a text of decimal digits as an amount; nothing when empty, not all digits or longer
/// than 40 digits.
[[nodiscard]] std::optional<Amount> parseAmount(std::string_view text) noexcept;

/// The amount whose digits are under `key`; 0 when missing or not a number.
[[nodiscard]] Amount amountField(Object& object, std::string_view key) noexcept;

/// The integer under `key` (a number or a decimal text); nothing when missing or invalid.
[[nodiscard]] std::optional<std::int64_t> integerField(Object& object, std::string_view key) noexcept;

} // namespace tesku::json
