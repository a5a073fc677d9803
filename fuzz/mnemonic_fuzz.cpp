// Recovery phrases are typed or pasted by the user.
#include "core/crypto/mnemonic_service.h"
#include "core/error.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const bool valid = tesku::MnemonicService::validate(text);
    try {
        const tesku::SecretBytes entropy = tesku::MnemonicService::toEntropy(text);
        // Accepted text must be the exact phrase its entropy re-encodes to, so any variant
        // toEntropy accepts, such as one with other spacing, aborts.
        if (!valid || tesku::MnemonicService::fromEntropy(entropy.span()).view() != text) {
            std::abort();
        }
    } catch (const tesku::Error&) {
        // A phrase that validate accepts must also yield its entropy.
        if (valid) {
            std::abort();
        }
    }
    return 0;
}
