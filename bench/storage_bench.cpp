// verifyPin as a whole against the real keyring of scripts/with-keyring. (The PIN's PBKDF2 alone,
// against the SHA-256 compression floor, is measured by tesku_core_bench.)
#include "run_task.h"
#include "storage/auth_service.h"
#include "storage/libsecret_store.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>

#include <string>

namespace {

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
