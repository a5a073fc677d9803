/*
 * Wraps simdjson On-Demand for chain replies. Document first walks the whole reply with checkValue
 * to refuse malformed or truncated JSON, then iterates again to keep a fresh root object for
 * reading. The free functions layer on each other: field finds a value, asObject, asArray and
 * asText reshape it, and typed readers such as amountField and integerField convert it. A bad
 * value at any layer becomes nothing or zero rather than an error.
 */
#include "model/json_reader.h"

#include "core/error.h"

#include <algorithm>
#include <charconv>

namespace tesku::json {

namespace {

// Deeper nesting than any chain reply has; bounds the recursion below.
constexpr int maxDepth = 64;

// Far more digits than any supply the chain can hold: a longer amount is a hostile reply, refused
// before it reaches the arithmetic and the screens.
constexpr std::size_t maxAmountDigits = 40;

// Consumes one value and all of its children, returning the first simdjson error met. Strings and
// booleans are decoded fully so that bad escapes or atoms surface here.
simdjson::error_code checkValue(Value value, int depth) noexcept
{
    // Root fields count as depth 1, so a value reached at depth 65 fails with DEPTH_ERROR.
    if (depth > maxDepth) {
        return simdjson::DEPTH_ERROR;
    }
    simdjson::ondemand::json_type type {};
    if (const auto error = value.type().get(type)) {
        return error;
    }
    switch (type) {
    case simdjson::ondemand::json_type::object: {
        Object object;
        if (const auto error = value.get_object().get(object)) {
            return error;
        }
        for (auto entry : object) {
            simdjson::ondemand::field pair;
            // A field that cannot be read, such as one missing its colon, ends the walk with that
            // error.
            if (const auto error = std::move(entry).get(pair)) {
                return error;
            }
            if (const auto error = checkValue(pair.value(), depth + 1)) {
                return error;
            }
        }
        return simdjson::SUCCESS;
    }
    case simdjson::ondemand::json_type::array: {
        Array array;
        if (const auto error = value.get_array().get(array)) {
            return error;
        }
        for (auto element : array) {
            Value child;
            if (const auto error = std::move(element).get(child)) {
                return error;
            }
            if (const auto error = checkValue(child, depth + 1)) {
                return error;
            }
        }
        return simdjson::SUCCESS;
    }
    case simdjson::ondemand::json_type::string: {
        std::string_view text;
        return value.get_string().get(text);
    }
    case simdjson::ondemand::json_type::boolean: {
        bool flag = false;
        return value.get_bool().get(flag);
    }
    case simdjson::ondemand::json_type::null: {
        bool isNull = false;
        if (const auto error = value.is_null().get(isNull)) {
            return error;
        }
        // A token taken for null by its first character but not exactly the literal null is
        // refused.
        return isNull ? simdjson::SUCCESS : simdjson::N_ATOM_ERROR;
    }
    case simdjson::ondemand::json_type::number:
        // A number is only stepped over through its raw token and never converted, so a number of
        // any length passes.
        static_cast<void>(value.raw_json_token());
        return simdjson::SUCCESS;
    }
    // Reached only for a json_type outside the handled cases.
    return simdjson::INCORRECT_TYPE;
}

} // namespace

Document::Document(std::string_view body)
    : m_text(body)
{
    // First pass on a throwaway document: On-Demand reports only errors it actually reaches, so
    // every root field is walked.
    simdjson::ondemand::document check;
    Object object;
    // A root that is an array or a scalar fails get_object here.
    bool complete = m_parser.iterate(m_text).get(check) == simdjson::SUCCESS
        && check.get_object().get(object) == simdjson::SUCCESS;
    if (complete) {
        for (auto entry : object) {
            simdjson::ondemand::field pair;
            if (std::move(entry).get(pair) != simdjson::SUCCESS || checkValue(pair.value(), 1) != simdjson::SUCCESS) {
                complete = false;
                break;
            }
        }
    }
    if (!complete) {
        throw Error("The node's reply is not a complete JSON object");
    }
    // Second pass: the first walk consumed the document, so the parser iterates the same padded
    // text again. m_root then reads through m_parser and m_text, which are both members.
    if (m_parser.iterate(m_text).get(m_document) != simdjson::SUCCESS
        || m_document.get_object().get(m_root) != simdjson::SUCCESS) {
        throw Error("The node's reply is not a complete JSON object");
    }
}

std::optional<Value> field(Object& object, std::string_view key) noexcept
{
    Value value;
    // find_field_unordered accepts keys in any order, but it still moves the object's forward
    // cursor.
    if (object.find_field_unordered(key).get(value) != simdjson::SUCCESS) {
        return std::nullopt;
    }
    return value;
}

std::optional<Object> asObject(Value value) noexcept
{
    Object object;
    if (value.get_object().get(object) != simdjson::SUCCESS) {
        return std::nullopt;
    }
    return object;
}

// Takes the result that a range-for over an Array yields, so a failed element gives nothing
// instead of an error.
std::optional<Object> elementObject(simdjson::simdjson_result<Value> element) noexcept
{
    Value value;
    if (element.get(value) != simdjson::SUCCESS) {
        return std::nullopt;
    }
    return asObject(value);
}

std::optional<Array> asArray(Value value) noexcept
{
    Array array;
    if (value.get_array().get(array) != simdjson::SUCCESS) {
        return std::nullopt;
    }
    return array;
}

// Numbers and booleans come back as their JSON spelling: 1e3 stays "1e3" and true stays "true".
std::optional<std::string_view> asText(Value value) noexcept
{
    simdjson::ondemand::json_type type {};
    if (value.type().get(type) != simdjson::SUCCESS) {
        return std::nullopt;
    }
    switch (type) {
    case simdjson::ondemand::json_type::string: {
        std::string_view text;
        if (value.get_string().get(text) != simdjson::SUCCESS) {
            return std::nullopt;
        }
        return text;
    }
    case simdjson::ondemand::json_type::number:
    case simdjson::ondemand::json_type::boolean: {
        std::string_view token = value.raw_json_token();
        // The raw token runs up to the next structural character and may carry blanks.
        token = token.substr(0, token.find_last_not_of(" \t\r\n") + 1);
        return token;
    }
    default:
        return std::nullopt;
    }
}

std::optional<Object> objectField(Object& object, std::string_view key) noexcept
{
    const std::optional<Value> value = field(object, key);
    // A missing key and a value of the wrong shape both give nothing.
    return value ? asObject(*value) : std::nullopt;
}

std::optional<Array> arrayField(Object& object, std::string_view key) noexcept
{
    const std::optional<Value> value = field(object, key);
    return value ? asArray(*value) : std::nullopt;
}

std::optional<std::string_view> textField(Object& object, std::string_view key) noexcept
{
    const std::optional<Value> value = field(object, key);
    return value ? asText(*value) : std::nullopt;
}

QString stringField(Object& object, std::string_view key, const QString& fallback) noexcept
{
    const std::optional<std::string_view> text = textField(object, key);
    // Builds the QString from an explicit length because the view is not null-terminated.
    return text ? QString::fromUtf8(text->data(), static_cast<qsizetype>(text->size())) : fallback;
}

std::optional<std::int64_t> parseInteger(std::string_view text) noexcept
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed. "12a", "+5" and "" fail, and so does 9223372036854775808,
    // which is past the int64 range.
    if (error != std::errc {} || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

std::optional<Amount> parseAmount(std::string_view text) noexcept
{
    // Length is checked before parsing, so a 41-character text is refused before it reaches the
    // arithmetic.
    if (text.size() > maxAmountDigits) {
        return std::nullopt;
    }
    // Any exception from parseDecimalDigits becomes nothing, which keeps this function noexcept.
    try {
        return parseDecimalDigits(text);
    } catch (...) {
        return std::nullopt;
    }
}

Amount amountField(Object& object, std::string_view key) noexcept
{
    const std::optional<std::string_view> text = textField(object, key);
    // A missing key, an unreadable value and bad digits all give a zero Amount, so a caller cannot
    // tell them from a real 0.
    return text ? parseAmount(*text).value_or(Amount {}) : Amount {};
}

std::optional<std::int64_t> integerField(Object& object, std::string_view key) noexcept
{
    const std::optional<std::string_view> text = textField(object, key);
    // A number token and a quoted decimal both reach parseInteger, since asText returns either;
    // true gives nothing.
    return text ? parseInteger(*text) : std::nullopt;
}

} // namespace tesku::json
