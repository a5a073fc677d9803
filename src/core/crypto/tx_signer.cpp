#include "core/crypto/tx_signer.h"

#include "core/crypto/hashes.h"
#include "core/crypto/secp256k1_context.h"
#include "core/error.h"

namespace tesku {

std::array<std::uint8_t, 32> TxSigner::sha256Hash(std::span<const std::uint8_t> bytes)
{
    return hashes::sha256(bytes);
}

Signature TxSigner::sign(std::span<const std::uint8_t, 32> hash, std::span<const std::uint8_t> privateKey)
{
    if (privateKey.size() != 32) {
        throw Error("A private key has 32 bytes");
    }
    // libsecp256k1's default nonce is RFC 6979 (HMAC-SHA256, moving on to the next candidate
    // when r or s would be zero) and it always returns the low-S form.
    secp256k1_ecdsa_signature signature;
    if (secp256k1_ecdsa_sign(secp256k1Context(), &signature, hash.data(), privateKey.data(), nullptr, nullptr) != 1) {
        throw Error("Invalid private key");
    }
    Signature compact {};
    secp256k1_ecdsa_signature_serialize_compact(secp256k1Context(), compact.data(), &signature);
    return compact;
}

} // namespace tesku
