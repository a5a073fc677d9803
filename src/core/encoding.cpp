/*
 * Converts between bytes and the text forms the wallet writes. Base64 goes through OpenSSL's block
 * encoder, and hexadecimal is done by hand. Hex decoding accepts either case and rejects bad input
 * with FormatError.
 */
#include "core/encoding.h"

#include "core/error.h"

#include <openssl/evp.h>

namespace tesku {

namespace {

constexpr std::string_view hexDigits = "0123456789abcdef";

int hexValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    throw FormatError("Invalid hex digit");
}

} // namespace

std::string toBase64(std::span<const std::uint8_t> bytes)
{
    // There are four characters for each started group of three bytes, padding included: 5 bytes
    // give 4 * ((5 + 2) / 3) = 8. The resize then trims the string to the count the encoder
    // reports.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    const int written
        = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

std::string toHex(std::span<const std::uint8_t> bytes)
{
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes) {
        // The high nibble comes first, so 0xA7 gives "a7".
        text += hexDigits[byte >> 4U];
        text += hexDigits[byte & 0x0FU];
    }
    return text;
}

std::vector<std::uint8_t> fromHex(std::string_view hex)
{
    if (hex.size() % 2 != 0) {
        throw FormatError("Hex text of odd length");
    }
    std::vector<std::uint8_t> bytes(hex.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Each pair is the high digit times 16 plus the low digit, so "Ff" gives 15 * 16 + 15 =
        // 255. A bad digit throws partway through, and the partly filled vector is discarded.
        bytes[i] = static_cast<std::uint8_t>(hexValue(hex[2 * i]) * 16 + hexValue(hex[2 * i + 1]));
    }
    return bytes;
}

} // namespace tesku
