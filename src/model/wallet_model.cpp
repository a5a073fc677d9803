/*
 * Builds, renames, writes and reads the public record of one wallet. The constructor fills in the
 * creation time when none is given, copyWith carries the id, address and creation time over to a
 * new name, toJson writes the four members as strings, and fromJson checks each member before
 * building the record.
 */
#include "model/wallet_model.h"

#include "core/error.h"
#include "model/record_json.h"

namespace tesku {

WalletModel::WalletModel(QString id, QString name, QString address, std::optional<LocalDateTime> createdAt)
    : m_id(std::move(id))
    , m_name(std::move(name))
    , m_address(std::move(address))
    , m_createdAt(createdAt.value_or(LocalDateTime::now()))
{
}

WalletModel WalletModel::copyWith(QString name) const
{
    return WalletModel(m_id, std::move(name), m_address, m_createdAt);
}

nlohmann::ordered_json WalletModel::toJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["id"] = m_id.toStdString();
    json["name"] = m_name.toStdString();
    json["address"] = m_address.toStdString();
    json["createdAt"] = m_createdAt.toIsoString();
    return json;
}

WalletModel WalletModel::fromJson(const nlohmann::ordered_json& json)
{
    // Rejected before any member lookup, so a record that is an array or a scalar fails with this
    // message rather than a member's.
    if (!json.is_object()) {
        throw FormatError("A wallet record is not a JSON object");
    }
    QString id = requiredText(json, "wallet", "id");
    QString name = requiredText(json, "wallet", "name");
    QString address = requiredText(json, "wallet", "address");
    // requiredText throws first when the member is missing or not a string; an empty result from
    // parse means the text is no date-time and gets its own error.
    const auto createdAt = LocalDateTime::parse(requiredText(json, "wallet", "createdAt").toStdString());
    if (!createdAt) {
        throw FormatError("A wallet record's createdAt is not a date-time");
    }
    return WalletModel(std::move(id), std::move(name), std::move(address), *createdAt);
}

} // namespace tesku
