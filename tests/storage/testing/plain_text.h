#pragma once

#include "storage/secret_text.h"

#include <QString>

#include <optional>

namespace tesku::testing {

/// A secret read back as Qt text, for comparisons. Tests only: the copy is never wiped.
[[nodiscard]] inline std::optional<QString> plainText(const std::optional<SecretString>& secret)
{
    return secret ? std::optional(toQString(*secret)) : std::nullopt;
}

} // namespace tesku::testing
