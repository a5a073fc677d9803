#include "core/crypto/secret_bytes.h"

#include <openssl/crypto.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <utility>

namespace tesku {

namespace {

std::atomic<SecretBytes::WipeObserver> wipeObserver { nullptr };

// The kernel's own calls, not the C library's wrappers: a sanitizer replaces those with no-ops,
// and the tests must see the pages the shipped wallet locks.
bool lockPage(std::uintptr_t page, std::uintptr_t size) noexcept
{
    return syscall(SYS_mlock, page, size) == 0;
}

void unlockPage(std::uintptr_t page, std::uintptr_t size) noexcept
{
    syscall(SYS_munlock, page, size);
}

// Keeps the pages that hold secrets out of swap where the system allows it (mlock may be
// refused over the user's lock limit: the secret then lives on unlocked, as it would without).
// Pages are counted, because a page may hold several secrets and the kernel does not count
// locks: unlocking one secret's page must not unlock its neighbour's.
class LockedPages {
public:
    static LockedPages& instance()
    {
        // Never destroyed: secrets held by objects with static lifetime may go after it.
        static auto* pages = new LockedPages;
        return *pages;
    }

    void lock(const void* data, std::size_t size) noexcept
    {
        const std::lock_guard guard(m_mutex);
        forEachPage(data, size, [this](std::uintptr_t page) {
            int& holders = m_holders[page];
            if (holders == 0 && !lockPage(page, m_pageSize)) {
                m_holders.erase(page);
                return;
            }
            ++holders;
        });
    }

    void unlock(const void* data, std::size_t size) noexcept
    {
        const std::lock_guard guard(m_mutex);
        forEachPage(data, size, [this](std::uintptr_t page) {
            const auto held = m_holders.find(page);
            if (held == m_holders.end()) {
                return;
            }
            if (--held->second == 0) {
                unlockPage(page, m_pageSize);
                m_holders.erase(held);
            }
        });
    }

private:
    template <typename Visit> void forEachPage(const void* data, std::size_t size, Visit visit) const
    {
        const auto first = reinterpret_cast<std::uintptr_t>(data) & ~(m_pageSize - 1);
        const auto end = reinterpret_cast<std::uintptr_t>(data) + size;
        for (std::uintptr_t page = first; page < end; page += m_pageSize) {
            visit(page);
        }
    }

    const std::uintptr_t m_pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    std::mutex m_mutex;
    std::map<std::uintptr_t, int> m_holders;
};

} // namespace

void wipeMemory(void* data, std::size_t size) noexcept
{
    OPENSSL_cleanse(data, size);
}

SecretBytes::SecretBytes(std::size_t size)
    : m_data(std::make_unique<std::uint8_t[]>(size))
    , m_size(size)
{
    LockedPages::instance().lock(m_data.get(), m_size);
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
    LockedPages::instance().unlock(m_data.get(), m_size);
    m_data.reset();
    m_size = 0;
}

void SecretBytes::setWipeObserver(WipeObserver observer) noexcept
{
    wipeObserver.store(observer);
}

} // namespace tesku
