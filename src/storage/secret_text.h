#pragma once

#include "core/crypto/secret_string.h"

#include <QString>

namespace tesku {

/// The UTF-8 form of `text` as a secret; the bytes in between are wiped.
[[nodiscard]] SecretString toSecretString(const QString& text);

/// A secret read as Qt text. Qt never wipes a QString: only for values that are no recovery
/// phrase, or where a Qt API leaves no other way.
[[nodiscard]] QString toQString(const SecretString& secret);

} // namespace tesku
