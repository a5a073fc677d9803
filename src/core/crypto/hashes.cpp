/*
 * Wraps OpenSSL's EVP digest, one-shot HMAC and RAND_bytes, turning each failure code or
 * unexpected output length into Error.
 */
#include "core/crypto/hashes.h"

#include "core/error.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <limits>

namespace tesku::hashes {

namespace {

template <std::size_t N> std::array<std::uint8_t, N> digest(const EVP_MD* algorithm, std::span<const std::uint8_t> data)
{
    std::array<std::uint8_t, N> out {};
    unsigned int length = 0;
    // An output length other than N also counts as failure, so the returned array is never partly
    // filled.
    if (EVP_Digest(data.data(), data.size(), out.data(), &length, algorithm, nullptr) != 1 || length != N) {
        throw Error("Hashing failed");
    }
    return out;
}

} // namespace

Sha256Digest sha256(std::span<const std::uint8_t> data)
{
    return digest<32>(EVP_sha256(), data);
}

Ripemd160Digest ripemd160(std::span<const std::uint8_t> data)
{
    return digest<20>(EVP_ripemd160(), data);
}

void hmacSha512(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data, std::span<std::uint8_t, 64> out)
{
    unsigned int length = 0;
    // HMAC takes the key length as int, so this check comes first; a longer key throws rather than
    // being cut short by the cast.
    if (key.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())
        || HMAC(EVP_sha512(), key.data(), static_cast<int>(key.size()), data.data(), data.size(), out.data(), &length)
            == nullptr
        || length != out.size()) {
        throw Error("HMAC-SHA512 failed");
    }
}

void randomBytes(std::span<std::uint8_t> out)
{
    if (out.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())
        || RAND_bytes(out.data(), static_cast<int>(out.size())) != 1) {
        throw Error("The secure random source failed");
    }
}

} // namespace tesku::hashes
