#pragma once

#include "core/error.h"

#include <QString>
#include <nlohmann/json.hpp>

#include <optional>
#include <set>
#include <string_view>

namespace tesku {

/// Reads stored records of one box; a record that does not decode is skipped and reported, once
/// per record and run, on standard error (its key only, never its value).
class RecordDecoder {
public:
    explicit RecordDecoder(QString box);

    /// `Model::fromJson` of the JSON text `text` stored under `key`; std::nullopt when the text
    /// is no JSON or the record is damaged.
    template <typename Model> [[nodiscard]] std::optional<Model> decode(const QString& key, const QString& text)
    {
        try {
            return Model::fromJson(nlohmann::ordered_json::parse(text.toStdString()));
        } catch (const nlohmann::json::exception& failure) {
            report(key, failure.what());
        } catch (const FormatError& failure) {
            report(key, failure.what());
        }
        return std::nullopt;
    }

private:
    void report(const QString& key, std::string_view reason);

    QString m_box;
    std::set<QString> m_reported;
};

} // namespace tesku
