/*
 * Converts a node between its in-memory form and its stored JSON record, and derives updated
 * copies of a node after a status check. toJson writes every stored field. fromJson reads them
 * back through optionalMember, which gives an absent or null member its default but rejects a
 * wrong type with FormatError; url and label go through requiredText and must be strings. The
 * constructor always starts the user-added flag false, so addedByUser, copyWith and fromJson each
 * set it themselves.
 */
#include "model/node_model.h"

#include "core/error.h"
#include "model/record_json.h"

#include <limits>

namespace tesku {

namespace {

// A member that is absent or null takes its default; any other type is a damaged record.
template <typename T, typename IsType>
T optionalMember(const nlohmann::ordered_json& json, const char* member, T fallback, IsType isType)
{
    const auto found = json.find(member);
    if (found == json.end() || found->is_null()) {
        return fallback;
    }
    // The type is tested before get, so a wrong type is reported as FormatError and the JSON
    // library's own conversion never fails.
    if (!isType(*found)) {
        throw FormatError(std::string("A node record's member ") + member + " has the wrong type");
    }
    return found->template get<T>();
}

bool optionalFlag(const nlohmann::ordered_json& json, const char* member, bool fallback)
{
    return optionalMember<bool>(json, member, fallback, [](const auto& value) { return value.is_boolean(); });
}

int optionalInt(const nlohmann::ordered_json& json, const char* member)
{
    return optionalMember<int>(json, member, 0, [](const auto& value) {
        // Unsigned values are compared as 64-bit numbers, so 3000000000 fails the check instead of
        // wrapping when narrowed to int.
        if (value.is_number_unsigned()) {
            return value.template get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
        }
        // A signed value must fit int's range: -5 passes. A floating value such as 1.5 matches
        // neither branch and is refused.
        if (value.is_number_integer()) {
            const auto number = value.template get<std::int64_t>();
            return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
        }
        return false;
    });
}

} // namespace

NodeModel::NodeModel(QString url, QString label, bool proxyMode, NodeHealth health, bool isChecking)
    : m_url(std::move(url))
    , m_label(std::move(label))
    , m_proxyMode(proxyMode)
    , m_health(std::move(health))
    , m_isChecking(isChecking)
{
}

NodeModel NodeModel::addedByUser(QString url, QString label, bool proxyMode)
{
    NodeModel node(std::move(url), std::move(label), proxyMode);
    // The constructor has no parameter for this flag, so it is set after construction.
    node.m_isUserAdded = true;
    return node;
}

NodeModel NodeModel::copyWith(bool isChecking, const NodeHealthUpdate& update) const
{
    // Each empty optional in the update keeps the current value: an update holding only isOnline
    // false leaves latency, chainId and the other flags as they were.
    NodeHealth health {
        .latencyMs = update.latencyMs.value_or(m_health.latencyMs),
        .isSyncing = update.isSyncing.value_or(m_health.isSyncing),
        .chainId = update.chainId.value_or(m_health.chainId),
        .isOnline = update.isOnline.value_or(m_health.isOnline),
        .isHealthy = update.isHealthy.value_or(m_health.isHealthy),
    };
    NodeModel copy(m_url, m_label, m_proxyMode, std::move(health), isChecking);
    // The flag is copied by hand because the constructor would reset it to false.
    copy.m_isUserAdded = m_isUserAdded;
    return copy;
}

nlohmann::ordered_json NodeModel::toJson() const
{
    // ordered_json keeps insertion order, so the members are stored in exactly the order of the
    // assignments below.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["url"] = m_url.toStdString();
    json["label"] = m_label.toStdString();
    json["proxyMode"] = m_proxyMode;
    json["latencyMs"] = m_health.latencyMs;
    json["isSyncing"] = m_health.isSyncing;
    json["chainId"] = m_health.chainId.toStdString();
    json["isOnline"] = m_health.isOnline;
    json["isHealthy"] = m_health.isHealthy;
    json["isUserAdded"] = m_isUserAdded;
    return json;
}

NodeModel NodeModel::fromJson(const nlohmann::ordered_json& json)
{
    if (!json.is_object()) {
        throw FormatError("A node record is not a JSON object");
    }
    // Health is built before url and label are read, so a wrong-typed health member is reported
    // even when url is also missing.
    NodeHealth health {
        .latencyMs = optionalInt(json, "latencyMs"),
        .isSyncing = optionalFlag(json, "isSyncing", false),
        .chainId = QString::fromStdString(optionalMember<std::string>(
            json, "chainId", std::string(), [](const auto& value) { return value.is_string(); })),
        .isOnline = optionalFlag(json, "isOnline", false),
        .isHealthy = optionalFlag(json, "isHealthy", false),
    };
    NodeModel node(requiredText(json, "node", "url"), requiredText(json, "node", "label"),
        optionalFlag(json, "proxyMode", true), std::move(health));
    // An absent or null isUserAdded reads false.
    node.m_isUserAdded = optionalFlag(json, "isUserAdded", false);
    return node;
}

} // namespace tesku
