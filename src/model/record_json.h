#pragma once

#include <QString>
#include <nlohmann/json.hpp>

namespace tesku {

/// The text member `member` of a stored `kind` record ("wallet", "node"…). Throws FormatError
/// naming both when it is absent or not a string.
[[nodiscard]] QString requiredText(const nlohmann::ordered_json& json, const char* kind, const char* member);

} // namespace tesku
