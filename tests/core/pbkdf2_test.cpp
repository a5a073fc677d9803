/*
 * Checks PBKDF2 with HMAC-SHA-256 and HMAC-SHA-512 against fixed answers, and checks that zero
 * iterations are refused. Each case holds the password, salt, iteration count and expected hex.
 * The output buffer is sized from that hex, so the requested length alone chooses between
 * single-block and multi-block output.
 */
#include "core/crypto/pbkdf2.h"
#include "core/encoding.h"
#include "core/error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tesku {
namespace {

// Returns a view over the string's bytes without copying. The string must outlive the view, which
// holds here because each call uses it at once.
std::span<const std::uint8_t> bytesOf(const std::string& text)
{
    return { reinterpret_cast<const std::uint8_t*>(text.data()), text.size() };
}

struct Pbkdf2Case {
    std::string password;
    std::string salt;
    std::uint32_t iterations;
    std::string expectedHex;
};

// RFC 7914 section 11 (SHA-256), the widely quoted SHA-512 answers, and cases that reach the
// long-key path (key hashed first) and multi-block outputs, checked against an independent
// implementation.
TEST(Pbkdf2, HmacSha256KnownAnswers)
{
    // The 100-byte password is longer than the 64-byte SHA-256 block, which sends it down the path
    // that hashes the key first.
    const Pbkdf2Case cases[] = {
        { "passwd", "salt", 1,
            "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc49ca9cccf179b645991664b39d77ef317c71b845b1"
            "e30bd509112041d3a19783" },
        { "Password", "NaCl", 80000,
            "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56a1d425a1225833549adb841b51c9b3176a272bdebb"
            "a1d078478f62b397f33c8d" },
        { "passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
            "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9" },
        { std::string(100, 'k'), "salt", 3, "219c68bb88f1010f4a763b7c8fd58639c2280baf" },
    };
    for (const auto& [password, salt, iterations, expectedHex] : cases) {
        // This is half the hex length: the 80-digit case asks for 40 bytes, more than one 32-byte
        // SHA-256 block.
        std::vector<std::uint8_t> out(expectedHex.size() / 2);
        pbkdf2::hmacSha256(bytesOf(password), bytesOf(salt), iterations, out);
        EXPECT_EQ(toHex(out), expectedHex) << password << " / " << iterations;
    }
}

TEST(Pbkdf2, HmacSha512KnownAnswers)
{
    // The 200-byte password likewise exceeds the 128-byte SHA-512 block.
    const Pbkdf2Case cases[] = {
        { "password", "salt", 1,
            "867f70cf1ade02cff3752599a3a53dc4af34c7a669815ae5d513554e1c8cf252c02d470a285a0501bad999bfe943c08f050235d7d6"
            "8b1da55e63f73b60a57fce" },
        { "password", "salt", 2,
            "e1d9c16aa681708a45f5c7c4e215ceb66e011a2e9f0040713f18aefdb866d53cf76cab2868a39b9f7840edce4fef5a82be67335c77"
            "a6068e04112754f27ccf4e" },
        { "passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
            "8c0511f4c6e597c6ac6315d8f0362e225f3c501495ba23b868c005174dc4ee71115b59f9e60cd9532fa33e0f75aefe30225c583a18"
            "6cd82bd4daea9724a3d3b8" },
        { std::string(200, 'k'), "salt", 3,
            "35af7cebd2e1c297550a8cdeae79788b876bbd859d95d49da98b89812d99542e35fe4c71ab53970bf637721774594169913c31b29e"
            "3a1f03b3d601d30215647f3598fddd65d8b2047454b00ab3cf6f920ac4e827ba51db47b4933d90f2471dd8de38d9db" },
    };
    for (const auto& [password, salt, iterations, expectedHex] : cases) {
        std::vector<std::uint8_t> out(expectedHex.size() / 2);
        pbkdf2::hmacSha512(bytesOf(password), bytesOf(salt), iterations, out);
        EXPECT_EQ(toHex(out), expectedHex) << password << " / " << iterations;
    }
}

TEST(Pbkdf2, RefusesZeroIterations)
{
    std::vector<std::uint8_t> out(32);
    // Zero iterations must throw Error even with a valid output buffer.
    EXPECT_THROW(pbkdf2::hmacSha256(bytesOf("a"), bytesOf("b"), 0, out), Error);
}

} // namespace
} // namespace tesku
