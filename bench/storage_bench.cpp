// The PIN's cost: PBKDF2-HMAC-SHA256 x100000 alone against the SHA-256 compression floor in the
// same run, and verifyPin as a whole against the real keyring of scripts/with-keyring.
#include "core/crypto/pbkdf2.h"
#include "run_task.h"
#include "storage/auth_service.h"
#include "storage/libsecret_store.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <openssl/sha.h>

#include <array>
#include <string>

// The floor drives one compression directly, which OpenSSL 3 marks deprecated.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

std::span<const std::uint8_t> bytesOf(std::string_view text)
{
    return { reinterpret_cast<const std::uint8_t*>(text.data()), text.size() };
}

// The least any PBKDF2-HMAC-SHA256 x100000 can cost: 200000 compressions.
void sha256CompressionFloor(benchmark::State& state)
{
    SHA256_CTX context;
    SHA256_Init(&context);
    std::array<unsigned char, SHA256_CBLOCK> block {};
    for (auto _ : state) {
        for (int i = 0; i < 200'000; ++i) {
            SHA256_Transform(&context, block.data());
        }
        benchmark::DoNotOptimize(context.h[0]);
    }
}
BENCHMARK(sha256CompressionFloor)->Unit(benchmark::kMillisecond);

void pinPbkdf2(benchmark::State& state)
{
    std::array<std::uint8_t, 32> hash {};
    for (auto _ : state) {
        tesku::pbkdf2::hmacSha256(
            bytesOf("739184"), bytesOf("0123456789abcdef0123456789abcdef"), tesku::AuthService::pbkdf2Iterations, hash);
        benchmark::DoNotOptimize(hash);
    }
}
BENCHMARK(pinPbkdf2)->Unit(benchmark::kMillisecond);

/// Biometrics play no part in a PIN check.
class NoBiometrics final : public tesku::BiometricAuthenticator {
public:
    QCoro::Task<bool> isAvailable() override { co_return false; }
    QCoro::Task<bool> authenticate() override { co_return false; }
};

// Salt and hash read from the keyring, the hash on a worker, the counter written back.
void verifyPinWithKeyring(benchmark::State& state)
{
    if (qgetenv("TESKU_PRIVATE_KEYRING") != "1") {
        state.SkipWithError("needs a private keyring: run under scripts/with-keyring");
        return;
    }
    const auto secrets = std::make_shared<tesku::LibsecretStore>(
        "org.tesku.Wallet.Bench.B" + std::to_string(QRandomGenerator::global()->generate64()));
    tesku::AuthService auth(std::make_shared<tesku::SecureStorageService>(secrets), std::make_shared<NoBiometrics>());
    tesku::testing::runTask(auth.createPin(QStringLiteral("739184")));
    for (auto _ : state) {
        if (!tesku::testing::runTask(auth.verifyPin(QStringLiteral("739184")))) {
            state.SkipWithError("the right PIN was refused");
            break;
        }
    }
    tesku::testing::runTask(secrets->removeAll());
}
BENCHMARK(verifyPinWithKeyring)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
