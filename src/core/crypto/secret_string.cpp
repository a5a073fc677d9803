#include "core/crypto/secret_string.h"

#include <algorithm>
#include <utility>

namespace tesku {

SecretString::SecretString(std::string_view text)
    : m_buffer(text.size() + 1)
    , m_size(text.size())
{
    std::copy(text.begin(), text.end(), m_buffer.data());
}

SecretString::SecretString(SecretString&& other) noexcept
    : m_buffer(std::move(other.m_buffer))
    , m_size(std::exchange(other.m_size, 0))
{
}

SecretString& SecretString::operator=(SecretString&& other) noexcept
{
    if (this != &other) {
        m_buffer = std::move(other.m_buffer);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

std::string_view SecretString::view() const noexcept
{
    return { cStr(), m_size };
}

const char* SecretString::cStr() const noexcept
{
    return m_buffer.size() == 0 ? "" : reinterpret_cast<const char*>(m_buffer.data());
}

void SecretString::append(std::string_view text)
{
    const std::size_t size = m_size + text.size();
    if (size + 1 > m_buffer.size()) {
        // Doubling keeps the number of wiped copies small while a phrase is built word by word.
        SecretBytes grown(std::max(size + 1, m_buffer.size() * 2));
        std::copy_n(m_buffer.data(), m_size, grown.data());
        // Copied before the old buffer is wiped: `text` may be a view of it.
        std::copy(text.begin(), text.end(), grown.data() + m_size);
        m_buffer = std::move(grown);
    } else {
        std::copy(text.begin(), text.end(), m_buffer.data() + m_size);
    }
    m_size = size;
    m_buffer.data()[m_size] = 0;
}

} // namespace tesku
