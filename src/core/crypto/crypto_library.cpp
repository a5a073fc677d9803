#include "core/crypto/crypto_library.h"

#include "core/error.h"

#include <openssl/crypto.h>

namespace tesku {

void initCryptoLibrary()
{
    // Only the first initialisation chooses whether an exit handler is registered.
    if (OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr) != 1) {
        throw Error("The crypto library could not start");
    }
}

} // namespace tesku
