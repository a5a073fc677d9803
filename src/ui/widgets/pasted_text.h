#pragma once

#include <QString>

#include <optional>

namespace tesku {

/// What a paste button puts into its field: the clipboard's text without the blanks around it;
/// nothing when the clipboard holds no text or only blanks, so the field keeps what it has.
[[nodiscard]] std::optional<QString> pastedText();

} // namespace tesku
