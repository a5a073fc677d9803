/*
 * Reads a required string member of a stored JSON record, throwing FormatError that names the
 * record kind and the member when it is absent or not a string.
 */
#include "model/record_json.h"

#include "core/error.h"

#include <string>

namespace tesku {

QString requiredText(const nlohmann::ordered_json& json, const char* kind, const char* member)
{
    const auto found = json.find(member);
    if (found == json.end() || !found->is_string()) {
        throw FormatError(std::string("A ") + kind + " record has no text member " + member);
    }
    return QString::fromStdString(found->get<std::string>());
}

} // namespace tesku
