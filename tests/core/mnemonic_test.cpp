/*
 * Checks phrase generation, entropy round trips, validation and seed derivation for English
 * mnemonics. Known answers for all-zero entropy always run. The full English vector set covers
 * entropy to phrase, phrase back to entropy, validation and the passphrase seed for each entry.
 * The validation test builds near-miss phrases from a valid one and expects both validate and
 * toEntropy to refuse each. toSeed is shown to hash the text exactly as given, without normalising
 * case or spacing.
 */
#include "core/crypto/bip39_english.h"
#include "core/crypto/mnemonic_service.h"
#include "core/encoding.h"
#include "core/error.h"

#include "test_vectors.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace tesku {
namespace {

// Splits on any run of whitespace, so doubled blanks or tabs vanish here; joinWords is used to
// notice them.
std::vector<std::string> wordsOf(const std::string& mnemonic)
{
    std::istringstream stream(mnemonic);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

// Joins with exactly one blank between words and none at either end.
std::string joinWords(const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& word : words) {
        text += (text.empty() ? "" : " ") + word;
    }
    return text;
}

// Always runs: the first and the last English vectors of the BIP-39 reference set.
constexpr const char* allZeroMnemonic
    = "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about";
constexpr const char* all24Mnemonic = "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon "
                                      "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon "
                                      "abandon abandon abandon art";

TEST(Mnemonic, KnownAnswers)
{
    // 16 zero bytes give 12 words and 32 give 24. Only the final word differs from abandon, since
    // it carries the checksum.
    EXPECT_EQ(MnemonicService::fromEntropy(std::vector<std::uint8_t>(16, 0)).view(), allZeroMnemonic);
    EXPECT_EQ(MnemonicService::fromEntropy(std::vector<std::uint8_t>(32, 0)).view(), all24Mnemonic);
    // The seed uses the passphrase given as the second argument; each expected seed is 64 bytes.
    EXPECT_EQ(toHex(MnemonicService::toSeed(allZeroMnemonic, "TREZOR").span()),
        "c55257c360c07c72029aebc1b53c05ed0362ada38ead3e3e9efa3708e53495531f09a6987599d18264c1e1c92f2cf141630c7a3c4ab7c8"
        "1b2f001698e7463b04");
    EXPECT_EQ(toHex(MnemonicService::toSeed(all24Mnemonic, "TREZOR").span()),
        "bda85446c68413707090a52022edd26a1c9462295029f2e60cd7c4f2bbd3097170af7a4d73245cafa9c3cca8d561a7c3de6f5d4a10be8e"
        "d2a5e608d68f92fcc8");
}

TEST(Mnemonic, Bip39EnglishVectors)
{
    TESKU_LOAD_VECTORS_OR_SKIP(vectors, "bip39-vectors.json");
    const auto& english = vectors.at("english");
    // Catches a truncated file: 24 English entries, each an array of entropy hex, phrase and seed
    // hex.
    ASSERT_EQ(english.size(), 24U);
    for (const auto& vector : english) {
        const std::string entropyHex = vector.at(0);
        const std::string mnemonic = vector.at(1);
        const std::string seedHex = vector.at(2);
        EXPECT_EQ(MnemonicService::fromEntropy(fromHex(entropyHex)).view(), mnemonic);
        EXPECT_EQ(toHex(MnemonicService::toEntropy(mnemonic).span()), entropyHex);
        EXPECT_TRUE(MnemonicService::validate(mnemonic)) << mnemonic;
        EXPECT_EQ(toHex(MnemonicService::toSeed(mnemonic, "TREZOR").span()), seedHex) << mnemonic;
    }
}

TEST(Mnemonic, GeneratesFreshValid24WordPhrases)
{
    const std::set<std::string_view> wordList(bip39EnglishWords.begin(), bip39EnglishWords.end());
    std::set<std::string> seen;
    // Twenty fresh phrases must all be distinct, which fails if the entropy repeats between calls.
    for (int i = 0; i < 20; ++i) {
        const std::string mnemonic(MnemonicService::generate().view());
        const std::vector<std::string> words = wordsOf(mnemonic);
        ASSERT_EQ(words.size(), 24U);
        // wordsOf hides spacing, so rejoining must reproduce the phrase exactly to prove that
        // single blanks are used.
        EXPECT_EQ(joinWords(words), mnemonic) << "words are separated by single blanks";
        for (const std::string& word : words) {
            EXPECT_TRUE(wordList.contains(word)) << word;
        }
        EXPECT_TRUE(MnemonicService::validate(mnemonic));
        seen.insert(mnemonic);
    }
    EXPECT_EQ(seen.size(), 20U);
}

TEST(Mnemonic, ValidateRefusesMalformedPhrases)
{
    std::vector<std::string> words = wordsOf(all24Mnemonic);
    std::vector<std::string> refused;

    auto changedLast = words;
    changedLast.back() = "abandon";
    // Replacing art with another list word keeps every word valid but breaks the checksum.
    refused.push_back(joinWords(changedLast)); // another list word: checksum fails
    auto outsideList = words;
    outsideList[3] = "abandonx";
    refused.push_back(joinWords(outsideList));
    auto capitalised = words;
    capitalised[0] = "Abandon";
    // Case matters: a capitalised word is outside the list.
    refused.push_back(joinWords(capitalised));
    auto tooFew = words;
    tooFew.pop_back();
    refused.push_back(joinWords(tooFew));

    const std::string phrase = all24Mnemonic;
    // Spacing is strict: leading or trailing blanks, a doubled blank and a tab are all refused, as
    // are empty, blank-only and one-word text.
    refused.push_back(phrase + " ");
    refused.push_back(" " + phrase);
    refused.push_back(std::string(phrase).replace(phrase.find(' '), 1, "  "));
    refused.push_back(std::string(phrase).replace(phrase.find(' '), 1, "\t"));
    refused.push_back("");
    refused.push_back(" ");
    refused.push_back("abandon");

    for (const std::string& text : refused) {
        EXPECT_FALSE(MnemonicService::validate(text)) << '"' << text << '"';
        EXPECT_THROW(static_cast<void>(MnemonicService::toEntropy(text)), Error);
    }
}

TEST(Mnemonic, AcceptsEveryStandardWordCount)
{
    // Every 4 bytes of entropy add 3 words: 16, 20, 24, 28 and 32 bytes give 12, 15, 18, 21 and 24
    // words.
    for (const std::size_t bytes : { 16U, 20U, 24U, 28U, 32U }) {
        const std::string mnemonic(MnemonicService::fromEntropy(std::vector<std::uint8_t>(bytes, 0x7f)).view());
        EXPECT_EQ(wordsOf(mnemonic).size(), bytes * 3 / 4);
        EXPECT_TRUE(MnemonicService::validate(mnemonic));
    }
    // 17 bytes is not a multiple of 4, so it throws.
    EXPECT_THROW(static_cast<void>(MnemonicService::fromEntropy(std::vector<std::uint8_t>(17, 0))), Error);
}

TEST(Mnemonic, SeedUsesTheTextExactlyAsGiven)
{
    const std::string normal = all24Mnemonic;
    const std::string doubleBlank = std::string(normal).replace(normal.find(' '), 1, "  ");
    const std::string capital = "A" + normal.substr(1);
    const std::string seed = toHex(MnemonicService::toSeed(normal).span());
    // Deriving twice gives the same seed, so the differences below come from the text alone.
    EXPECT_EQ(toHex(MnemonicService::toSeed(normal).span()), seed);
    EXPECT_NE(toHex(MnemonicService::toSeed(doubleBlank).span()), seed);
    EXPECT_NE(toHex(MnemonicService::toSeed(capital).span()), seed);
}

} // namespace
} // namespace tesku
