#pragma once

#include <QString>
#include <nlohmann/json.hpp>

#include <optional>

namespace tesku {

/// What the last status check found out about a node.
struct NodeHealth {
    int latencyMs = 0;
    bool isSyncing = false;
    QString chainId {};
    bool isOnline = false;
    bool isHealthy = false;

    friend bool operator==(const NodeHealth&, const NodeHealth&) = default;
};

/// The values a status check replaces; what is left empty keeps its old value.
struct NodeHealthUpdate {
    // Every member has an initializer, so a designated initializer may name any few of them.
    std::optional<int> latencyMs {};
    std::optional<bool> isSyncing {};
    std::optional<QString> chainId {};
    std::optional<bool> isOnline {};
    std::optional<bool> isHealthy {};
};

/// One chain node the wallet can talk to: where it is, how it is reached, and how it fared.
///
/// A node is identified by its URL (see isSameNode); == compares every field.
class NodeModel {
public:
    /// `proxyMode` true: the node's REST and RPC interfaces live under /chain-api and
    /// /chain-rpc of `url`; false: both directly at `url`.
    explicit NodeModel(
        QString url, QString label, bool proxyMode = true, NodeHealth health = {}, bool isChecking = false);

    /// A node the user added by hand: a scan keeps it, and only the user removes it.
    [[nodiscard]] static NodeModel addedByUser(QString url, QString label, bool proxyMode);

    [[nodiscard]] const QString& url() const noexcept { return m_url; }
    [[nodiscard]] const QString& label() const noexcept { return m_label; }
    [[nodiscard]] bool proxyMode() const noexcept { return m_proxyMode; }
    [[nodiscard]] int latencyMs() const noexcept { return m_health.latencyMs; }
    [[nodiscard]] bool isSyncing() const noexcept { return m_health.isSyncing; }
    [[nodiscard]] const QString& chainId() const noexcept { return m_health.chainId; }
    [[nodiscard]] bool isOnline() const noexcept { return m_health.isOnline; }
    [[nodiscard]] bool isHealthy() const noexcept { return m_health.isHealthy; }
    /// A status check of this node is running. Never stored.
    [[nodiscard]] bool isChecking() const noexcept { return m_isChecking; }
    /// The user added this node; built-in and discovered nodes are not.
    [[nodiscard]] bool isUserAdded() const noexcept { return m_isUserAdded; }

    /// Whether `other` stands for the same node (the same URL).
    [[nodiscard]] bool isSameNode(const NodeModel& other) const noexcept { return m_url == other.m_url; }

    /// A copy with `isChecking` set as given and the health values of `update` replaced;
    /// url, label, proxyMode and isUserAdded are always kept.
    [[nodiscard]] NodeModel copyWith(bool isChecking, const NodeHealthUpdate& update = {}) const;

    /// The stored form: url, label, proxyMode, latencyMs, isSyncing, chainId, isOnline,
    /// isHealthy, isUserAdded, in that order; isChecking is left out.
    [[nodiscard]] nlohmann::ordered_json toJson() const;

    /// Reads the stored form. url and label must be texts; a missing or null member takes its
    /// default (proxyMode true, latencyMs 0, chainId "", the flags false: a list stored before
    /// nodes carried isUserAdded holds no node of the user's). Throws FormatError
    /// when url or label is not a text or a member has the wrong type.
    [[nodiscard]] static NodeModel fromJson(const nlohmann::ordered_json& json);

    friend bool operator==(const NodeModel&, const NodeModel&) = default;

private:
    QString m_url;
    QString m_label;
    bool m_proxyMode;
    NodeHealth m_health;
    bool m_isChecking;
    bool m_isUserAdded = false;
};

} // namespace tesku
