// Speed of the per-transaction crypto, against the floor set by OpenSSL's own compression.
#include "core/crypto/address_service.h"
#include "core/crypto/hd_key_service.h"
#include "core/crypto/pbkdf2.h"
#include "core/tx/msg_grant.h"
#include "core/tx/msg_send.h"
#include "core/tx/tx_builder.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <array>
#include <string>
#include <vector>

// The floor references drive one compression directly, which OpenSSL 3 marks deprecated.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

// A fixed 24-word phrase (23 "abandon" then "art") that every seed benchmark derives from, so each
// iteration hashes identical input and the timings compare.
const std::string mnemonic = "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon "
                             "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon "
                             "abandon abandon abandon art";

std::span<const std::uint8_t> bytesOf(const std::string& text)
{
    return { reinterpret_cast<const std::uint8_t*>(text.data()), text.size() };
}

// Seed, BIP-32 to the account key, public key, build and sign a transfer: one transaction.
void sendCrypto(benchmark::State& state)
{
    for (auto _ : state) {
        // Derivation sits inside the timed loop, so one iteration costs a whole transaction: seed,
        // key path, address and signature, not signing alone.
        const tesku::KeyPair keys = tesku::HDKeyService::deriveKeyPair(mnemonic);
        const tesku::MsgSend send(tesku::AddressService::fromPublicKey(keys.publicKey),
            "tesku1w508d6qejxtdg4y5r3zarvary0c5xw7k0upflu", "1000000000");
        // Keeping the signed result observable stops the compiler from discarding the build as
        // unused work.
        benchmark::DoNotOptimize(tesku::TxBuilder::buildAndSign(12, send, keys, 3));
    }
}
BENCHMARK(sendCrypto)->Unit(benchmark::kMillisecond);

void grantBatch(benchmark::State& state)
{
    for (auto _ : state) {
        const tesku::KeyPair keys = tesku::HDKeyService::deriveKeyPair(mnemonic);
        const std::string granter = tesku::AddressService::fromPublicKey(keys.publicKey);
        const std::vector<tesku::MsgGrant> grants
            = tesku::buildMlOpsGrants("tesku1w508d6qejxtdg4y5r3zarvary0c5xw7k0upflu", granter);
        // The messages point into `grants`, which is filled before the loop and not resized after
        // it, so the pointers stay valid for the rest of this iteration.
        std::vector<const tesku::TxMessage*> messages;
        for (const tesku::MsgGrant& grant : grants) {
            messages.push_back(&grant);
        }
        benchmark::DoNotOptimize(tesku::TxBuilder::buildAndSignMulti(12, messages, keys, 3));
    }
}
BENCHMARK(grantBatch)->Unit(benchmark::kMillisecond);

// The least any PBKDF2-HMAC-SHA512 x2048 can cost: 4096 compressions.
void sha512CompressionFloor(benchmark::State& state)
{
    SHA512_CTX context;
    // Initialised once: the compressions chain across iterations, and the block's content does not
    // change the work each one does.
    SHA512_Init(&context);
    std::array<unsigned char, SHA512_CBLOCK> block {};
    for (auto _ : state) {
        // PBKDF2 runs one HMAC per round, and each HMAC costs at least one inner and one outer
        // compression, so 2 × 2048 rounds gives 4096.
        for (int i = 0; i < 4096; ++i) {
            SHA512_Transform(&context, block.data());
        }
        // Reading one state word makes the compression chain's result observable, so the
        // transforms cannot be dropped.
        benchmark::DoNotOptimize(context.h[0]);
    }
}
BENCHMARK(sha512CompressionFloor)->Unit(benchmark::kMillisecond);

void pbkdf2Sha512Seed(benchmark::State& state)
{
    std::array<std::uint8_t, 64> seed {};
    for (auto _ : state) {
        // Same password, salt, round count and 64-byte length as the OpenSSL run below, so the two
        // differ only in implementation.
        tesku::pbkdf2::hmacSha512(bytesOf(mnemonic), bytesOf("mnemonic"), 2048, seed);
        benchmark::DoNotOptimize(seed);
    }
}
BENCHMARK(pbkdf2Sha512Seed)->Unit(benchmark::kMillisecond);

void openSslPbkdf2Sha512Seed(benchmark::State& state)
{
    std::array<unsigned char, 64> seed {};
    for (auto _ : state) {
        // 8 is the length of "mnemonic"; the length casts narrow to the int that this OpenSSL call
        // takes.
        PKCS5_PBKDF2_HMAC(mnemonic.data(), static_cast<int>(mnemonic.size()),
            reinterpret_cast<const unsigned char*>("mnemonic"), 8, 2048, EVP_sha512(), static_cast<int>(seed.size()),
            seed.data());
        benchmark::DoNotOptimize(seed);
    }
}
BENCHMARK(openSslPbkdf2Sha512Seed)->Unit(benchmark::kMillisecond);

// The least any PBKDF2-HMAC-SHA256 x100000 can cost: 200000 compressions.
void sha256CompressionFloor(benchmark::State& state)
{
    SHA256_CTX context;
    SHA256_Init(&context);
    std::array<unsigned char, SHA256_CBLOCK> block {};
    for (auto _ : state) {
        // 2 compressions per round × 100000 rounds gives 200000, by the same count as the SHA-512
        // floor.
        for (int i = 0; i < 200'000; ++i) {
            SHA256_Transform(&context, block.data());
        }
        benchmark::DoNotOptimize(context.h[0]);
    }
}
BENCHMARK(sha256CompressionFloor)->Unit(benchmark::kMillisecond);

void pbkdf2Sha256Pin(benchmark::State& state)
{
    std::array<std::uint8_t, 32> hash {};
    for (auto _ : state) {
        // The 32-character salt goes in as its text bytes, and the 32-byte output is exactly one
        // SHA-256 digest.
        tesku::pbkdf2::hmacSha256(bytesOf("123456"), bytesOf("0123456789abcdef0123456789abcdef"), 100'000, hash);
        benchmark::DoNotOptimize(hash);
    }
}
BENCHMARK(pbkdf2Sha256Pin)->Unit(benchmark::kMillisecond);

} // namespace

// Generates a plain main: none of these benchmarks needs a Qt application object.
BENCHMARK_MAIN();
