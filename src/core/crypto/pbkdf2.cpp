#include "core/crypto/pbkdf2.h"

#include "core/crypto/secret_bytes.h"
#include "core/error.h"

#include <openssl/sha.h>

#include <algorithm>
#include <array>
#include <type_traits>

// PBKDF2 spends nearly all of its time in the hash compression function. Driving OpenSSL's
// (assembly) compression directly on a pre-padded block, from HMAC states keyed once, makes
// each round cost exactly two compressions. OpenSSL 3 marks these low-level calls deprecated;
// they remain the only public way to run a single compression.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace tesku::pbkdf2 {

namespace {

struct Sha256Traits {
    using Context = SHA256_CTX;
    using Word = std::remove_cvref_t<decltype(Context {}.h[0])>;
    static constexpr std::size_t blockSize = SHA256_CBLOCK;
    static constexpr std::size_t digestSize = SHA256_DIGEST_LENGTH;
    static void init(Context& context) { SHA256_Init(&context); }
    static void update(Context& context, const std::uint8_t* data, std::size_t size)
    {
        SHA256_Update(&context, data, size);
    }
    static void final(Context& context, std::uint8_t* out) { SHA256_Final(out, &context); }
    static void transform(Context& context, const std::uint8_t* block) { SHA256_Transform(&context, block); }
};

struct Sha512Traits {
    using Context = SHA512_CTX;
    using Word = std::remove_cvref_t<decltype(Context {}.h[0])>;
    static constexpr std::size_t blockSize = SHA512_CBLOCK;
    static constexpr std::size_t digestSize = SHA512_DIGEST_LENGTH;
    static void init(Context& context) { SHA512_Init(&context); }
    static void update(Context& context, const std::uint8_t* data, std::size_t size)
    {
        SHA512_Update(&context, data, size);
    }
    static void final(Context& context, std::uint8_t* out) { SHA512_Final(out, &context); }
    static void transform(Context& context, const std::uint8_t* block) { SHA512_Transform(&context, block); }
};

/// HMAC with the key schedule done once: the inner and outer hash states after absorbing the
/// padded key, reused for every message of a PBKDF2 run.
template <typename Hash> class KeyedHmac {
public:
    using Digest = std::array<std::uint8_t, Hash::digestSize>;

    explicit KeyedHmac(std::span<const std::uint8_t> key)
    {
        std::array<std::uint8_t, Hash::blockSize> paddedKey {};
        if (key.size() > Hash::blockSize) {
            typename Hash::Context keyHash {};
            Hash::init(keyHash);
            Hash::update(keyHash, key.data(), key.size());
            Hash::final(keyHash, paddedKey.data());
            wipeObject(keyHash);
        } else {
            std::copy(key.begin(), key.end(), paddedKey.begin());
        }
        absorbPaddedKey(m_inner, paddedKey, 0x36);
        absorbPaddedKey(m_outer, paddedKey, 0x5c);
        wipeObject(paddedKey);
        prepareFixedLengthBlock(m_innerBlock, Hash::blockSize + Hash::digestSize);
        prepareFixedLengthBlock(m_outerBlock, Hash::blockSize + Hash::digestSize);
    }

    ~KeyedHmac()
    {
        wipeObject(m_inner);
        wipeObject(m_outer);
        wipeObject(m_work);
        wipeObject(m_innerBlock);
        wipeObject(m_outerBlock);
    }

    KeyedHmac(const KeyedHmac&) = delete;
    KeyedHmac& operator=(const KeyedHmac&) = delete;
    KeyedHmac(KeyedHmac&&) = delete;
    KeyedHmac& operator=(KeyedHmac&&) = delete;

    /// HMAC of a message of any length (the first round, over salt and block index).
    void mac(std::span<const std::uint8_t> first, std::span<const std::uint8_t> second, Digest& out)
    {
        m_work = m_inner;
        Hash::update(m_work, first.data(), first.size());
        Hash::update(m_work, second.data(), second.size());
        Hash::final(m_work, out.data());
        m_work = m_outer;
        Hash::update(m_work, out.data(), out.size());
        Hash::final(m_work, out.data());
    }

    /// HMAC of a message exactly one digest long, in place: two compressions, nothing else.
    void macDigest(Digest& inOut)
    {
        std::copy(inOut.begin(), inOut.end(), m_innerBlock.begin());
        compress(m_inner, m_innerBlock, m_outerBlock.data());
        compress(m_outer, m_outerBlock, inOut.data());
    }

private:
    static void absorbPaddedKey(
        typename Hash::Context& context, const std::array<std::uint8_t, Hash::blockSize>& paddedKey, std::uint8_t pad)
    {
        std::array<std::uint8_t, Hash::blockSize> block {};
        std::transform(paddedKey.begin(), paddedKey.end(), block.begin(),
            [pad](std::uint8_t byte) { return static_cast<std::uint8_t>(byte ^ pad); });
        Hash::init(context);
        Hash::update(context, block.data(), block.size());
        wipeObject(block);
    }

    // A block holding one digest followed by the SHA-2 padding for a message of
    // `messageLength` bytes in all; only the digest part changes from round to round.
    static void prepareFixedLengthBlock(std::array<std::uint8_t, Hash::blockSize>& block, std::size_t messageLength)
    {
        block.fill(0);
        block[Hash::digestSize] = 0x80;
        std::uint64_t bits = messageLength * 8;
        for (std::size_t i = 0; i < sizeof(bits); ++i) {
            block[Hash::blockSize - 1 - i] = static_cast<std::uint8_t>(bits & 0xFFU);
            bits >>= 8U;
        }
    }

    // Runs one compression from `start` over `block` and writes the big-endian state.
    void compress(
        const typename Hash::Context& start, const std::array<std::uint8_t, Hash::blockSize>& block, std::uint8_t* out)
    {
        m_work = start;
        Hash::transform(m_work, block.data());
        using Word = typename Hash::Word;
        for (std::size_t word = 0; word < Hash::digestSize / sizeof(Word); ++word) {
            const Word value = m_work.h[word];
            for (std::size_t byte = 0; byte < sizeof(Word); ++byte) {
                out[word * sizeof(Word) + byte] = static_cast<std::uint8_t>(value >> (8 * (sizeof(Word) - 1 - byte)));
            }
        }
    }

    typename Hash::Context m_inner {};
    typename Hash::Context m_outer {};
    typename Hash::Context m_work {};
    std::array<std::uint8_t, Hash::blockSize> m_innerBlock {};
    std::array<std::uint8_t, Hash::blockSize> m_outerBlock {};
};

template <typename Hash>
void derive(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt, std::uint32_t iterations,
    std::span<std::uint8_t> out)
{
    if (iterations == 0) {
        throw Error("PBKDF2 needs at least one iteration");
    }
    KeyedHmac<Hash> hmac(password);
    typename KeyedHmac<Hash>::Digest u {};
    typename KeyedHmac<Hash>::Digest t {};
    std::uint32_t blockIndex = 1;
    for (std::size_t offset = 0; offset < out.size(); offset += Hash::digestSize, ++blockIndex) {
        const std::array<std::uint8_t, 4> indexBytes { static_cast<std::uint8_t>(blockIndex >> 24U),
            static_cast<std::uint8_t>(blockIndex >> 16U), static_cast<std::uint8_t>(blockIndex >> 8U),
            static_cast<std::uint8_t>(blockIndex) };
        hmac.mac(salt, indexBytes, u);
        t = u;
        for (std::uint32_t round = 1; round < iterations; ++round) {
            hmac.macDigest(u);
            for (std::size_t i = 0; i < t.size(); ++i) {
                t[i] ^= u[i];
            }
        }
        const std::size_t count = std::min(Hash::digestSize, out.size() - offset);
        std::copy_n(t.begin(), count, out.begin() + static_cast<std::ptrdiff_t>(offset));
    }
    wipeObject(u);
    wipeObject(t);
}

} // namespace

void hmacSha512(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt, std::uint32_t iterations,
    std::span<std::uint8_t> out)
{
    derive<Sha512Traits>(password, salt, iterations, out);
}

void hmacSha256(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt, std::uint32_t iterations,
    std::span<std::uint8_t> out)
{
    derive<Sha256Traits>(password, salt, iterations, out);
}

} // namespace tesku::pbkdf2
