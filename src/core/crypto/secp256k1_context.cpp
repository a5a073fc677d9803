/*
 * Builds the one libsecp256k1 context the process shares, on the first call only. It is created
 * with no flags, then blinded with 32 fresh random bytes. The same pointer is returned for the
 * life of the process.
 */
#include "core/crypto/secp256k1_context.h"

#include "core/crypto/hashes.h"
#include "core/crypto/secret_bytes.h"
#include "core/error.h"

#include <array>

namespace tesku {

namespace {

secp256k1_context* createRandomisedContext()
{
    secp256k1_context* context = secp256k1_context_create(SECP256K1_CONTEXT_NONE);
    if (context == nullptr) {
        throw Error("Could not create the secp256k1 context");
    }
    // The blinding seed is wiped whether or not randomisation succeeds. On failure the half-made
    // context is destroyed before the throw, so a failed attempt leaves nothing behind.
    std::array<std::uint8_t, 32> blinding {};
    hashes::randomBytes(blinding);
    const int randomised = secp256k1_context_randomize(context, blinding.data());
    wipeObject(blinding);
    if (randomised != 1) {
        secp256k1_context_destroy(context);
        throw Error("Could not randomise the secp256k1 context");
    }
    return context;
}

} // namespace

const secp256k1_context* secp256k1Context()
{
    // Lives until the process ends; destroying it at exit would race with late users.
    static const secp256k1_context* const context = createRandomisedContext();
    // If the first initialisation throws, the static stays uninitialised, so the next call tries
    // again from scratch.
    return context;
}

} // namespace tesku
