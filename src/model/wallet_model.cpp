#include "model/wallet_model.h"

#include "core/error.h"

namespace tesku {

namespace {

QString requiredText(const nlohmann::ordered_json& json, const char* member)
{
    const auto found = json.find(member);
    if (found == json.end() || !found->is_string()) {
        throw FormatError(std::string("A wallet record has no text member ") + member);
    }
    return QString::fromStdString(found->get<std::string>());
}

} // namespace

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
    if (!json.is_object()) {
        throw FormatError("A wallet record is not a JSON object");
    }
    QString id = requiredText(json, "id");
    QString name = requiredText(json, "name");
    QString address = requiredText(json, "address");
    const auto createdAt = LocalDateTime::parse(requiredText(json, "createdAt").toStdString());
    if (!createdAt) {
        throw FormatError("A wallet record's createdAt is not a date-time");
    }
    return WalletModel(std::move(id), std::move(name), std::move(address), *createdAt);
}

} // namespace tesku
