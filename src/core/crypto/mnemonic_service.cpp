/*
 * Converts between entropy and BIP-39 English mnemonics, and turns mnemonics into seeds.
 * fromEntropy appends checksum bits and reads 11-bit word indices; toEntropy looks each word up,
 * rebuilds the bits and compares checksums. validate only runs toEntropy, and toSeed feeds the
 * mnemonic's raw bytes to PBKDF2 without consulting the word list.
 */
#include "core/crypto/mnemonic_service.h"

#include "core/crypto/bip39_english.h"
#include "core/crypto/hashes.h"
#include "core/crypto/pbkdf2.h"
#include "core/error.h"

#include <algorithm>
#include <array>
#include <optional>

namespace tesku {

namespace {

constexpr std::size_t bitsPerWord = 11;
constexpr std::size_t generatedEntropyBytes = 32;
constexpr std::uint32_t seedIterations = 2048;
constexpr std::size_t seedBytes = 64;
constexpr const char* invalidMnemonic = "Invalid mnemonic";

bool isAllowedEntropySize(std::size_t bytes)
{
    return bytes >= 16 && bytes <= 32 && bytes % 4 == 0;
}

// The checksum is the first (entropy bits / 32) bits of SHA-256 of the entropy.
std::uint8_t checksumBits(std::span<const std::uint8_t> entropy)
{
    // One checksum bit per 4 entropy bytes, at most 8 for 32 bytes, so it fits in digest[0]; 16
    // bytes keep its top 4 bits.
    const std::size_t checksumLength = entropy.size() / 4;
    auto digest = hashes::sha256(entropy);
    const auto bits = static_cast<std::uint8_t>(digest[0] >> (8 - checksumLength));
    wipeObject(digest);
    return bits;
}

std::optional<std::size_t> wordIndex(std::string_view word)
{
    // Binary search, which relies on bip39EnglishWords being sorted.
    const auto* const found = std::lower_bound(bip39EnglishWords.begin(), bip39EnglishWords.end(), word);
    if (found == bip39EnglishWords.end() || *found != word) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - bip39EnglishWords.begin());
}

bool bitAt(std::span<const std::uint8_t> bytes, std::size_t bit)
{
    return ((static_cast<unsigned>(bytes[bit / 8]) >> (7 - bit % 8)) & 1U) != 0;
}

void setBit(std::span<std::uint8_t> bytes, std::size_t bit)
{
    bytes[bit / 8] = static_cast<std::uint8_t>(bytes[bit / 8] | (1U << (7 - bit % 8)));
}

} // namespace

SecretString MnemonicService::generate()
{
    SecretBytes entropy(generatedEntropyBytes);
    hashes::randomBytes(entropy.span());
    return fromEntropy(entropy.span());
}

SecretString MnemonicService::fromEntropy(std::span<const std::uint8_t> entropy)
{
    if (!isAllowedEntropySize(entropy.size())) {
        throw Error("Entropy must be 16 to 32 bytes in steps of 4");
    }
    // Entropy followed by its checksum byte; only the checksum's leading bits are read.
    SecretBytes bits(entropy.size() + 1);
    std::copy(entropy.begin(), entropy.end(), bits.data());
    // Places the checksum bits at the top of the extra byte: 16 bytes give a 4-bit checksum
    // shifted left by 4, and the low 4 bits stay zero.
    bits.data()[entropy.size()] = static_cast<std::uint8_t>(checksumBits(entropy) << (8 - entropy.size() / 4));

    // Entropy bits plus checksum bits, 11 per word: 32 bytes give (256 + 8) / 11 = 24 words, and
    // 16 bytes give (128 + 4) / 11 = 12.
    const std::size_t wordCount = (entropy.size() * 8 + entropy.size() / 4) / bitsPerWord;
    SecretString mnemonic;
    for (std::size_t word = 0; word < wordCount; ++word) {
        std::size_t index = 0;
        for (std::size_t bit = 0; bit < bitsPerWord; ++bit) {
            index = (index << 1U) | (bitAt(bits.span(), word * bitsPerWord + bit) ? 1U : 0U);
        }
        if (word > 0) {
            mnemonic.append(" ");
        }
        mnemonic.append(bip39EnglishWords[index]);
    }
    return mnemonic;
}

SecretBytes MnemonicService::toEntropy(std::string_view mnemonic)
{
    // Counts blanks, so a doubled, leading or trailing blank makes an empty word that the lookup
    // rejects; an empty text counts as one word.
    const std::size_t wordCount = static_cast<std::size_t>(std::count(mnemonic.begin(), mnemonic.end(), ' ')) + 1;
    const std::size_t totalBits = wordCount * bitsPerWord;
    // Removes the checksum's share: 24 words are 264 bits, and 264 * 32 / 33 / 8 = 32 bytes; 13
    // words give 17 bytes, which the size check refuses.
    const std::size_t entropyBytes = totalBits * 32 / 33 / 8;
    if (!isAllowedEntropySize(entropyBytes) || entropyBytes * 8 + entropyBytes / 4 != totalBits) {
        throw Error(invalidMnemonic);
    }

    SecretBytes bits(entropyBytes + 1);
    std::size_t word = 0;
    for (std::size_t start = 0; word < wordCount; ++word) {
        const std::size_t end = std::min(mnemonic.find(' ', start), mnemonic.size());
        const std::optional<std::size_t> index = wordIndex(mnemonic.substr(start, end - start));
        if (!index) {
            throw Error(invalidMnemonic);
        }
        for (std::size_t bit = 0; bit < bitsPerWord; ++bit) {
            if (((*index >> (bitsPerWord - 1 - bit)) & 1U) != 0) {
                setBit(bits.span(), word * bitsPerWord + bit);
            }
        }
        start = end + 1;
    }

    SecretBytes entropy(bits.span().first(entropyBytes));
    const auto expected = static_cast<std::uint8_t>(checksumBits(entropy.span()) << (8 - entropyBytes / 4));
    // The last byte holds only checksum bits at its top with zeros below, so a whole-byte compare
    // with the shifted expected value suffices.
    if (bits.data()[entropyBytes] != expected) {
        throw Error(invalidMnemonic);
    }
    return entropy;
}

bool MnemonicService::validate(std::string_view mnemonic) noexcept
{
    try {
        static_cast<void>(toEntropy(mnemonic));
        return true;
    } catch (...) {
        return false;
    }
}

SecretBytes MnemonicService::toSeed(std::string_view mnemonic, std::string_view passphrase)
{
    constexpr std::string_view saltPrefix = "mnemonic";
    // The salt is "mnemonic" followed by the passphrase, so the empty default gives just
    // "mnemonic".
    SecretBytes salt(saltPrefix.size() + passphrase.size());
    std::copy(saltPrefix.begin(), saltPrefix.end(), salt.data());
    std::copy(passphrase.begin(), passphrase.end(), salt.data() + saltPrefix.size());

    SecretBytes seed(seedBytes);
    const auto* password = reinterpret_cast<const std::uint8_t*>(mnemonic.data());
    pbkdf2::hmacSha512({ password, mnemonic.size() }, salt.span(), seedIterations, seed.span());
    return seed;
}

} // namespace tesku
