#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace tesku {

/// A fixed-size byte buffer for secrets (keys, seeds, chain codes) that wipes itself.
///
/// The buffer never reallocates, so no stale copy is left behind in freed memory; it cannot be
/// copied by accident, and a moved-from buffer is empty. The bytes are overwritten with
/// OPENSSL_cleanse (which the optimiser may not remove) before the memory is released.
class SecretBytes {
public:
    /// The empty buffer, as a moved-from one is; nothing is allocated.
    SecretBytes() noexcept = default;
    /// Allocates `size` zero bytes.
    explicit SecretBytes(std::size_t size);
    /// Copies `bytes` into a new secret buffer; the caller remains responsible for its copy.
    explicit SecretBytes(std::span<const std::uint8_t> bytes);
    ~SecretBytes();

    SecretBytes(SecretBytes&& other) noexcept;
    SecretBytes& operator=(SecretBytes&& other) noexcept;
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;

    [[nodiscard]] std::uint8_t* data() noexcept { return m_data.get(); }
    [[nodiscard]] const std::uint8_t* data() const noexcept { return m_data.get(); }
    [[nodiscard]] std::size_t size() const noexcept { return m_size; }
    [[nodiscard]] std::span<std::uint8_t> span() noexcept { return { m_data.get(), m_size }; }
    [[nodiscard]] std::span<const std::uint8_t> span() const noexcept { return { m_data.get(), m_size }; }

    /// Overwrites the bytes with zeros now, before destruction.
    void wipe() noexcept;

    /// Called with the buffer's address and size just after a buffer has been wiped for
    /// destruction, before its memory is released. Lets tests observe that the secrets an
    /// operation derived were zeroed; nullptr (the default) turns it off.
    using WipeObserver = void (*)(const std::uint8_t* data, std::size_t size);
    static void setWipeObserver(WipeObserver observer) noexcept;

private:
    void release() noexcept;

    std::unique_ptr<std::uint8_t[]> m_data;
    std::size_t m_size = 0;
};

/// Overwrites any trivially copyable object (a hash context, a stack array) with zeros in a
/// way the optimiser keeps.
void wipeMemory(void* data, std::size_t size) noexcept;

template <typename T> void wipeObject(T& object) noexcept
{
    wipeMemory(&object, sizeof(T));
}

} // namespace tesku
