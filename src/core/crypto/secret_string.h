#pragma once

#include "core/crypto/secret_bytes.h"

#include <cstddef>
#include <string_view>

namespace tesku {

/// Text that is a secret (a recovery phrase) in memory that wipes itself.
///
/// The characters live in SecretBytes, so every buffer the string ever used is overwritten with
/// OPENSSL_cleanse before its memory goes, and SecretBytes' wipe observer sees each of them:
/// growing copies into a larger buffer and wipes the old one. The string cannot be copied by
/// accident (a copy is an explicit construction from view()), and a moved-from string is
/// empty. A zero byte always follows the text, so a C API can read it in place.
class SecretString {
public:
    /// The empty string; nothing is allocated.
    SecretString() noexcept = default;
    /// Copies `text`; the caller remains responsible for wiping its own copy.
    explicit SecretString(std::string_view text);
    ~SecretString() = default;

    SecretString(SecretString&& other) noexcept;
    SecretString& operator=(SecretString&& other) noexcept;
    SecretString(const SecretString&) = delete;
    SecretString& operator=(const SecretString&) = delete;

    /// The text; valid until the string changes or goes.
    [[nodiscard]] std::string_view view() const noexcept;
    /// The text followed by a zero byte ("" when empty); valid as long as view().
    [[nodiscard]] const char* cStr() const noexcept;
    [[nodiscard]] std::size_t size() const noexcept { return m_size; }
    [[nodiscard]] bool empty() const noexcept { return m_size == 0; }

    /// Appends `text`, which may be a view of this string itself.
    void append(std::string_view text);

private:
    SecretBytes m_buffer;
    std::size_t m_size = 0;
};

} // namespace tesku
