// A locked keyring with no display to show its unlock prompt on: every operation ends in an
// error within its bound, and a locked secret never reads as "absent".
#include "core/error.h"
#include "keyring_test.h"
#include "storage/secure_storage_service.h"

#include <libsecret/secret.h>

namespace tesku {
namespace {

using testing::runTask;
using namespace std::chrono_literals;

// Locks the keyring's default collection through libsecret directly; each call reports through the
// one GError, checked before the next step.
void lockTheDefaultCollection()
{
    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_LOAD_COLLECTIONS, nullptr, &error);
    ASSERT_EQ(error, nullptr) << error->message;
    SecretCollection* collection
        = secret_collection_for_alias_sync(service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &error);
    ASSERT_EQ(error, nullptr) << error->message;
    ASSERT_NE(collection, nullptr);
    // secret_service_lock_sync takes a list of objects, so the collection is wrapped in a
    // one-element list; freeing the list releases only its cells.
    GList* objects = g_list_append(nullptr, collection);
    secret_service_lock_sync(service, objects, nullptr, nullptr, &error);
    g_list_free(objects);
    ASSERT_EQ(error, nullptr) << error->message;
    EXPECT_TRUE(secret_collection_get_locked(collection));
    g_object_unref(collection);
    g_object_unref(service);
}

class LockedKeyringTest : public testing::KeyringTest {
protected:
    // Replaces the base TearDown, whose removeAll would run against the now-locked keyring.
    void TearDown() override { }
};

TEST_F(LockedKeyringTest, EveryOperationFailsInsteadOfHangingOrReadingAbsent)
{
    // A secret is stored before locking, so a read that returned nothing instead of throwing would
    // wrongly report it as absent.
    runTask(m_secrets->write(QStringLiteral("pin_hash"), SecretString("hash")));
    lockTheDefaultCollection();

    // A fresh store over the same schema, bounded to 5 s for connecting and 10 s per operation, so
    // waiting on a prompt nobody can answer ends in an error.
    auto locked = std::make_shared<LibsecretStore>(m_schema, SecretServiceBounds { .connect = 5s, .operation = 10s });
    SecureStorageService storage(locked);
    EXPECT_THROW(runTask(storage.getPinHash()), Error);
    EXPECT_THROW(runTask(storage.savePinHash(QStringLiteral("other"))), Error);
    EXPECT_THROW(runTask(storage.deleteAll()), Error);
}

} // namespace
} // namespace tesku
