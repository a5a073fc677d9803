#pragma once

#include "model/local_date_time.h"

#include <QString>
#include <nlohmann/json.hpp>

#include <optional>

namespace tesku {

/// The public record of one wallet: its id, name, account address and when it was added.
///
/// The mnemonic is never part of it; it lives in the secure store under the same id.
class WalletModel {
public:
    /// `id` is the decimal milliseconds since the epoch when the wallet was added; without
    /// `createdAt` the record is dated now.
    explicit WalletModel(
        QString id, QString name, QString address, std::optional<LocalDateTime> createdAt = std::nullopt);

    [[nodiscard]] const QString& id() const noexcept { return m_id; }
    [[nodiscard]] const QString& name() const noexcept { return m_name; }
    [[nodiscard]] const QString& address() const noexcept { return m_address; }
    [[nodiscard]] const LocalDateTime& createdAt() const noexcept { return m_createdAt; }

    /// The same wallet under another name; the creation time is kept, not renewed.
    [[nodiscard]] WalletModel copyWith(QString name) const;

    /// The stored form: id, name, address and createdAt, in that order, every value a string.
    [[nodiscard]] nlohmann::ordered_json toJson() const;

    /// Reads the stored form. Throws FormatError when a member is missing, is not a string, or
    /// createdAt is no ISO-8601 date-time.
    [[nodiscard]] static WalletModel fromJson(const nlohmann::ordered_json& json);

    friend bool operator==(const WalletModel&, const WalletModel&) = default;

private:
    QString m_id;
    QString m_name;
    QString m_address;
    LocalDateTime m_createdAt;
};

} // namespace tesku
