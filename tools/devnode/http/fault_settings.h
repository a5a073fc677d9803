#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace tesku::devnode {

/// The misbehaviour one listener shows its clients, for testing how they cope.
struct FaultSettings {
    /// Added before every reply; the request itself takes effect when it arrives, as on a node
    /// whose answer is slow on the way back.
    int latencyMs = 0;
    /// When set, only requests whose method and path ("POST /cosmos/tx/v1beta1/txs") contain
    /// this text wait `latencyMs`.
    std::string delayMatching;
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

    /// Whether the reply to `methodAndPath` waits `latencyMs`.
    [[nodiscard]] bool delays(const QString& methodAndPath) const;

    /// Reads {"latency_ms", "delay_matching", "failure_rate", "hang", "drip_ms", "drip_bytes", "catching_up",
    /// "malformed_json", "fail_matching"}; absent keys keep their defaults. Throws std::invalid_argument for an
    /// unknown key or a value out of range.
    [[nodiscard]] static FaultSettings fromJson(const nlohmann::ordered_json& json);

    /// Reads the command-line form "latency_ms=200,catching_up,failure_rate=0.5".
    [[nodiscard]] static FaultSettings fromFlag(std::string_view text);

    [[nodiscard]] nlohmann::ordered_json toJson() const;
};

} // namespace tesku::devnode
