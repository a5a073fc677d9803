/*
 * Decodes Base58Check text for tests and fails the current test on bad input.
 */
#include "base58.h"

#include "core/crypto/hashes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tesku::test {

std::vector<std::uint8_t> decodeBase58Check(std::string_view text)
{
    constexpr std::string_view alphabet = "123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz";
    // Little-endian base-256 digits of the number, multiplied by 58 per character.
    std::vector<std::uint8_t> number;
    for (const char c : text) {
        const std::size_t digit = alphabet.find(c);
        if (digit == std::string_view::npos) {
            ADD_FAILURE() << "not Base58: " << text;
            return {};
        }
        unsigned carry = static_cast<unsigned>(digit);
        for (std::uint8_t& byte : number) {
            // Multiplies the digits so far by 58 and adds the new digit. For example, "z" (57)
            // then "2" (1) gives 57×58+1 = 3307, stored as {235, 12}.
            carry += 58U * byte;
            byte = static_cast<std::uint8_t>(carry & 0xFFU);
            carry >>= 8U;
        }
        for (; carry > 0; carry >>= 8U) {
            number.push_back(static_cast<std::uint8_t>(carry & 0xFFU));
        }
    }
    // Leading '1's stand for zero bytes, which the number itself cannot hold.
    const auto leadingOnes = static_cast<std::size_t>(
        std::find_if(text.begin(), text.end(), [](char c) { return c != '1'; }) - text.begin());
    std::vector<std::uint8_t> bytes(leadingOnes, 0);
    bytes.insert(bytes.end(), number.rbegin(), number.rend());

    if (bytes.size() < 4) {
        ADD_FAILURE() << "Base58Check text too short: " << text;
        return {};
    }
    const std::vector<std::uint8_t> payload(bytes.begin(), bytes.end() - 4);
    // The checksum is the first four bytes of a double SHA-256. On a mismatch the test fails, but
    // the payload is still returned.
    const auto check = hashes::sha256(hashes::sha256(payload));
    if (!std::equal(bytes.end() - 4, bytes.end(), check.begin())) {
        ADD_FAILURE() << "bad Base58Check checksum: " << text;
    }
    return payload;
}

} // namespace tesku::test
