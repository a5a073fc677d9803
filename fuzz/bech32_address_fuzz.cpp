// Addresses arrive from the user (typed or pasted) and from node replies.
#include "core/crypto/address_service.h"
#include "core/crypto/bech32.h"
#include "core/error.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const bool valid = tesku::AddressService::validate(text);
    try {
        // Decoding runs whatever validate said. A decode that succeeds on text validate refused
        // does not abort, since valid bech32 need not be an accepted address.
        const tesku::bech32::Decoded decoded = tesku::bech32::decode(text);
        std::string lowered = text;
        // Only ASCII capitals are lowered, so decodable text must re-encode to itself up to ASCII
        // case.
        std::transform(lowered.begin(), lowered.end(), lowered.begin(),
            [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
        if (tesku::bech32::encode(decoded.hrp, decoded.words) != lowered) {
            std::abort();
        }
        // The operator conversion runs only on decodable text, where it may refuse with an Error
        // but must not crash.
        static_cast<void>(tesku::AddressService::toValoperAddress(text));
    } catch (const tesku::Error&) {
        if (valid) {
            std::abort(); // a valid address is always valid bech32
        }
    }
    return 0;
}
