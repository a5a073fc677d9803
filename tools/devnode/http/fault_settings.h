#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace tesku::devnode {

/// The misbehaviour one listener shows its clients, for testing how they cope.
struct FaultSettings {
    /// Added before every reply.
    int latencyMs = 0;
    /// Share of requests (0 to 1) answered with HTTP 500.
    double failureRate = 0;
    /// Accept requests and never answer them.
    bool hang = false;
    /// Send replies in chunks of `dripBytes` every `dripMs` milliseconds (0: all at once).
    int dripMs = 0;
    int dripBytes = 1;
    /// The status query reports that the node is still catching up.
    bool catchingUp = false;
    /// JSON replies are cut in half.
    bool malformedJson = false;
    /// Requests whose decoded path or query contains this text are answered with HTTP 500
    /// (empty: none), so one kind of request can fail while the others answer.
    std::string failMatching;

    /// Reads {"latency_ms", "failure_rate", "hang", "drip_ms", "drip_bytes", "catching_up",
    /// "malformed_json", "fail_matching"}; absent keys keep their defaults. Throws std::invalid_argument for an
    /// unknown key or a value out of range.
    [[nodiscard]] static FaultSettings fromJson(const nlohmann::ordered_json& json);

    /// Reads the command-line form "latency_ms=200,catching_up,failure_rate=0.5".
    [[nodiscard]] static FaultSettings fromFlag(std::string_view text);

    [[nodiscard]] nlohmann::ordered_json toJson() const;
};

} // namespace tesku::devnode
