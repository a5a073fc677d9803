/*
 * Converts fault settings between their JSON form, the comma-separated command-line form and the
 * struct, and decides which requests the latency applies to. fromFlag only builds a JSON object
 * and passes it to fromJson, so both forms share the same key names, type checks and ranges.
 * toJson writes all nine keys under the names fromJson reads, so its output can be read back.
 */
#include "http/fault_settings.h"

#include <stdexcept>
#include <string>

namespace tesku::devnode {

namespace {

// Accepts only JSON integers from 0 to 3600000; 1.5, -1 and "200" all throw with the key named.
// The range check runs on long long before the narrowing get<int>, so a huge value cannot wrap.
int milliseconds(const nlohmann::ordered_json& value, const std::string& key)
{
    if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 3'600'000) {
        throw std::invalid_argument(key + " must be an integer from 0 to 3600000");
    }
    return value.get<int>();
}

bool flag(const nlohmann::ordered_json& value, const std::string& key)
{
    if (!value.is_boolean()) {
        throw std::invalid_argument(key + " must be true or false");
    }
    return value.get<bool>();
}

std::string text(const nlohmann::ordered_json& value, const std::string& key)
{
    if (!value.is_string()) {
        throw std::invalid_argument(key + " must be a text");
    }
    return value.get<std::string>();
}

} // namespace

FaultSettings FaultSettings::fromJson(const nlohmann::ordered_json& json)
{
    if (!json.is_object()) {
        throw std::invalid_argument("fault settings must be a JSON object");
    }
    FaultSettings settings;
    // Only the keys present are assigned, so an empty object gives the defaults. Any key not
    // listed throws, so a misspelt setting is reported instead of ignored.
    for (const auto& [key, value] : json.items()) {
        if (key == "latency_ms") {
            settings.latencyMs = milliseconds(value, key);
        } else if (key == "failure_rate") {
            // is_number admits integers too, so 0 and 1 pass as the bounds.
            if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > 1) {
                throw std::invalid_argument("failure_rate must be a number from 0 to 1");
            }
            settings.failureRate = value.get<double>();
        } else if (key == "hang") {
            settings.hang = flag(value, key);
        } else if (key == "drip_ms") {
            settings.dripMs = milliseconds(value, key);
        } else if (key == "drip_bytes") {
            // drip_bytes goes through the same 0 to 3600000 check and must then be non-zero,
            // because the drip in the connection sends this many bytes on each tick.
            settings.dripBytes = milliseconds(value, key);
            if (settings.dripBytes == 0) {
                throw std::invalid_argument("drip_bytes must be at least 1");
            }
        } else if (key == "catching_up") {
            settings.catchingUp = flag(value, key);
        } else if (key == "malformed_json") {
            settings.malformedJson = flag(value, key);
        } else if (key == "fail_matching") {
            settings.failMatching = text(value, key);
        } else if (key == "delay_matching") {
            settings.delayMatching = text(value, key);
        } else {
            throw std::invalid_argument("unknown fault setting " + key);
        }
    }
    return settings;
}

// Each comma-separated item becomes one key. A bare key is true, "true" and "false" become
// booleans, and any other value is parsed as JSON with exceptions off. For
// "latency_ms=200,catching_up" the object is {"latency_ms":200,"catching_up":true}. A value that
// is not valid JSON parses to a discarded value, which the type checks in fromJson then reject.
FaultSettings FaultSettings::fromFlag(std::string_view text)
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    while (!text.empty()) {
        const auto comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        const auto equals = item.find('=');
        const std::string key(item.substr(0, equals));
        if (equals == std::string_view::npos) {
            json[key] = true;
        } else {
            const std::string value(item.substr(equals + 1));
            json[key] = value == "true" || value == "false" ? nlohmann::ordered_json(value == "true")
                                                            : nlohmann::ordered_json::parse(value, nullptr, false);
        }
        // Drops the item and its comma. The last item has no comma, so the whole rest goes and the
        // loop ends; a trailing comma also ends it. An empty item between two commas gives the
        // empty key, which fromJson refuses.
        text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
    }
    return fromJson(json);
}

nlohmann::ordered_json FaultSettings::toJson() const
{
    return { { "latency_ms", latencyMs }, { "failure_rate", failureRate }, { "hang", hang }, { "drip_ms", dripMs },
        { "drip_bytes", dripBytes }, { "catching_up", catchingUp }, { "malformed_json", malformedJson },
        { "fail_matching", failMatching }, { "delay_matching", delayMatching } };
}

// An empty delayMatching delays every reply. Otherwise the match is a case-sensitive substring
// test on text such as "GET /status".
bool FaultSettings::delays(const QString& methodAndPath) const
{
    return delayMatching.empty() || methodAndPath.contains(QString::fromStdString(delayMatching));
}

} // namespace tesku::devnode
