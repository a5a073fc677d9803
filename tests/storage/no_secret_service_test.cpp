// On a bus where no Secret Service runs or can be started, every operation fails with a clear
// error at once, and no default hides it.
#include "core/error.h"
#include "run_task.h"
#include "storage/libsecret_store.h"
#include "storage/secure_storage_service.h"

#include <gtest/gtest.h>

namespace tesku {
namespace {

using testing::runTask;

TEST(NoSecretService, EveryOperationFailsWithAClearError)
{
    SecureStorageService storage(std::make_shared<LibsecretStore>("org.tesku.Wallet.Test.NoService"));
    try {
        static_cast<void>(runTask(storage.getPinHash()));
        FAIL() << "read a PIN hash without a Secret Service";
    } catch (const Error& failure) {
        EXPECT_NE(std::string(failure.what()).find("No Secret Service"), std::string::npos) << failure.what();
    }
    EXPECT_THROW(runTask(storage.isWipeOnFailedAttempts()), Error);
    EXPECT_THROW(runTask(storage.saveMnemonic(QStringLiteral("1"), SecretString("abandon"))), Error);
    EXPECT_THROW(runTask(storage.deleteAll()), Error);
}

} // namespace
} // namespace tesku
