#include "core/crypto/secret_bytes.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <atomic>
#include <utility>

namespace tesku {

namespace {

std::atomic<SecretBytes::WipeObserver> wipeObserver { nullptr };

} // namespace

void wipeMemory(void* data, std::size_t size) noexcept
{
    OPENSSL_cleanse(data, size);
}

SecretBytes::SecretBytes(std::size_t size)
    : m_data(std::make_unique<std::uint8_t[]>(size))
    , m_size(size)
{
}

SecretBytes::SecretBytes(std::span<const std::uint8_t> bytes)
    : SecretBytes(bytes.size())
{
    std::copy(bytes.begin(), bytes.end(), m_data.get());
}

SecretBytes::~SecretBytes()
{
    release();
}

SecretBytes::SecretBytes(SecretBytes&& other) noexcept
    : m_data(std::move(other.m_data))
    , m_size(std::exchange(other.m_size, 0))
{
}

SecretBytes& SecretBytes::operator=(SecretBytes&& other) noexcept
{
    if (this != &other) {
        release();
        m_data = std::move(other.m_data);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

void SecretBytes::wipe() noexcept
{
    if (m_data) {
        OPENSSL_cleanse(m_data.get(), m_size);
    }
}

void SecretBytes::release() noexcept
{
    if (!m_data) {
        return;
    }
    wipe();
    if (const WipeObserver observer = wipeObserver.load()) {
        observer(m_data.get(), m_size);
    }
    m_data.reset();
    m_size = 0;
}

void SecretBytes::setWipeObserver(WipeObserver observer) noexcept
{
    wipeObserver.store(observer);
}

} // namespace tesku
