/*
 * Turns a TxRecord into a stored JSON object whose values are all strings, and reads one back. The
 * kind and status enums go out and come back in through the same name tables, so a stored name and
 * the name read for it always agree. Numbers are written as decimal text and must parse back as a
 * whole number that fits its member. The signing time is written in UTC with milliseconds.
 */
#include "model/tx_record.h"

#include "core/error.h"
#include "model/record_json.h"

#include <array>
#include <charconv>
#include <string>
#include <utility>

namespace tesku {

namespace {

constexpr const char* recordKind = "transaction";

// The position in this table does not matter; only the pairing of enumerator and name does. An
// enumerator left out can still be stored in a record, but toJson then throws.
constexpr std::array kindNames {
    std::pair { TxKind::send, "send" },
    std::pair { TxKind::vote, "vote" },
    std::pair { TxKind::unjail, "unjail" },
    std::pair { TxKind::grant, "grant" },
    std::pair { TxKind::deposit, "deposit" },
    std::pair { TxKind::withdraw, "withdraw" },
};

constexpr std::array statusNames {
    std::pair { TxStatus::broadcasting, "broadcasting" },
    std::pair { TxStatus::pending, "pending" },
    std::pair { TxStatus::included, "included" },
    std::pair { TxStatus::failed, "failed" },
    std::pair { TxStatus::unknown, "unknown" },
};

// A value missing from the table throws Error rather than FormatError, since it comes from the
// record in memory and not from stored text.
template <typename Names, typename Value> QString nameOf(const Names& names, Value value)
{
    for (const auto& [known, name] : names) {
        if (known == value) {
            return QString::fromLatin1(name);
        }
    }
    throw Error("A transaction value has no stored name");
}

template <typename Names> auto valueOf(const Names& names, const QString& text, const char* member)
{
    for (const auto& [value, name] : names) {
        if (text == QLatin1String(name)) {
            return value;
        }
    }
    throw FormatError(std::string("A transaction record's ") + member + " is not known: " + text.toStdString());
}

// The whole text must be consumed. "12a" stops at 'a' and throws. "-1" read as uint64 throws, and
// so does any value outside the type's range.
template <typename Integer> Integer integerOf(const QString& text, const char* member)
{
    const std::string digits = text.toStdString();
    Integer value {};
    const auto [end, problem] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (problem != std::errc() || end != digits.data() + digits.size() || digits.empty()) {
        throw FormatError(std::string("A transaction record's ") + member + " is not a whole number");
    }
    return value;
}

} // namespace

nlohmann::ordered_json TxRecord::toJson() const
{
    // The time is converted to UTC before formatting, so two records signed at the same instant
    // store the same text.
    return { { "txhash", txhash.toStdString() }, { "signer", signer.toStdString() },
        { "kind", nameOf(kindNames, kind).toStdString() }, { "counterparty", counterparty.toStdString() },
        { "amountNtesku", amountNtesku.toStdString() }, { "sequence", std::to_string(sequence) },
        { "status", nameOf(statusNames, status).toStdString() }, { "code", std::to_string(code) },
        { "log", log.toStdString() }, { "createdAt", createdAt.toUTC().toString(Qt::ISODateWithMs).toStdString() } };
}

TxRecord TxRecord::fromJson(const nlohmann::ordered_json& json)
{
    // Member reads need an object, so any other JSON value is refused here first.
    if (!json.is_object()) {
        throw FormatError("A transaction record is not a JSON object");
    }
    TxRecord record;
    record.txhash = requiredText(json, recordKind, "txhash");
    record.signer = requiredText(json, recordKind, "signer");
    record.kind = valueOf(kindNames, requiredText(json, recordKind, "kind"), "kind");
    record.counterparty = requiredText(json, recordKind, "counterparty");
    record.amountNtesku = requiredText(json, recordKind, "amountNtesku");
    record.sequence = integerOf<std::uint64_t>(requiredText(json, recordKind, "sequence"), "sequence");
    record.status = valueOf(statusNames, requiredText(json, recordKind, "status"), "status");
    record.code = integerOf<std::int64_t>(requiredText(json, recordKind, "code"), "code");
    record.log = requiredText(json, recordKind, "log");
    // Qt::ISODateWithMs matches the form toJson writes, and the trailing 'Z' brings the time back
    // as UTC.
    record.createdAt = QDateTime::fromString(requiredText(json, recordKind, "createdAt"), Qt::ISODateWithMs);
    if (!record.createdAt.isValid()) {
        throw FormatError("A transaction record's createdAt is not a date-time");
    }
    return record;
}

} // namespace tesku
