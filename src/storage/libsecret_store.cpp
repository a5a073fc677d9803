#include "storage/libsecret_store.h"

#include "async/worker.h"
#include "core/error.h"

#include <QtConcurrent/QtConcurrentRun>
#include <libsecret/secret.h>

#include <utility>

namespace tesku {

namespace {

/// Owns a GLib object reference.
struct GObjectDeleter {
    void operator()(gpointer object) const noexcept { g_object_unref(object); }
};
/// Owns a reference to a secret as libsecret holds it.
struct SecretValueDeleter {
    // libsecret overwrites its copy of the secret when the last reference goes.
    void operator()(SecretValue* value) const noexcept { secret_value_unref(value); }
};
using Cancellable = std::shared_ptr<GCancellable>;

void throwIfFailed(GError* error, const char* what)
{
    if (error == nullptr) {
        return;
    }
    std::string message = std::string("The desktop's secret store could not ") + what + ": " + error->message;
    g_error_free(error);
    throw Error(message);
}

SecretService* connectToService(GCancellable* cancellable)
{
    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, cancellable, &error);
    if (error != nullptr) {
        std::string message
            = std::string("No Secret Service (such as GNOME Keyring or KWallet) answers on the session bus: ")
            + error->message;
        g_error_free(error);
        throw Error(message);
    }
    return service;
}

/// The items a search found, released when it goes.
class ItemList {
public:
    explicit ItemList(GList* items) noexcept
        : m_items(items)
    {
    }
    ~ItemList() { g_list_free_full(m_items, g_object_unref); }
    ItemList(ItemList&& other) noexcept
        : m_items(std::exchange(other.m_items, nullptr))
    {
    }
    ItemList(const ItemList&) = delete;
    ItemList& operator=(const ItemList&) = delete;
    ItemList& operator=(ItemList&&) = delete;

    [[nodiscard]] bool empty() const noexcept { return m_items == nullptr; }
    [[nodiscard]] SecretItem* front() const noexcept { return static_cast<SecretItem*>(m_items->data); }
    [[nodiscard]] bool anyLocked() const noexcept
    {
        for (GList* item = m_items; item != nullptr; item = item->next) {
            if (secret_item_get_locked(static_cast<SecretItem*>(item->data))) {
                return true;
            }
        }
        return false;
    }

private:
    GList* m_items;
};

/// Our items under `key` (every item of ours when `key` is null). An item that stays locked
/// (the unlock prompt was dismissed or could not be shown) is an error, never "absent":
/// reading a locked PIN hash as "no PIN" would open the wallet.
ItemList searchItems(const SecretSchema* schema, const char* key, int flags, GCancellable* cancellable)
{
    SecretService* service = connectToService(cancellable);
    GHashTable* attributes = g_hash_table_new(g_str_hash, g_str_equal);
    if (key != nullptr) {
        g_hash_table_insert(attributes, const_cast<char*>("key"), const_cast<char*>(key));
    }
    GError* error = nullptr;
    ItemList items(secret_service_search_sync(
        service, schema, attributes, static_cast<SecretSearchFlags>(flags), cancellable, &error));
    g_hash_table_unref(attributes);
    g_object_unref(service);
    throwIfFailed(error, "search its items");
    if (items.anyLocked()) {
        throw Error("The desktop's secret store is locked; unlock it and try again");
    }
    return items;
}

/// Fails when an item of ours under `key` survived a delete (a locked one is not deleted).
void requireNoneLeft(const SecretSchema* schema, const char* key, GCancellable* cancellable)
{
    if (!searchItems(schema, key, SECRET_SEARCH_ALL, cancellable).empty()) {
        throw Error("The desktop's secret store kept a secret it was asked to delete");
    }
}

long long wholeSeconds(std::chrono::milliseconds duration)
{
    return std::chrono::duration_cast<std::chrono::seconds>(duration).count();
}

} // namespace

/// The libsecret schema of our items: its name, and one string attribute, "key".
class LibsecretStore::Schema {
public:
    explicit Schema(std::string name)
        : m_name(std::move(name))
    {
        m_schema.name = m_name.c_str();
        m_schema.flags = SECRET_SCHEMA_NONE;
        m_schema.attributes[0] = SecretSchemaAttribute { "key", SECRET_SCHEMA_ATTRIBUTE_STRING };
    }

    [[nodiscard]] const SecretSchema* get() const noexcept { return &m_schema; }
    [[nodiscard]] const std::string& name() const noexcept { return m_name; }

private:
    std::string m_name;
    SecretSchema m_schema {};
};

LibsecretStore::LibsecretStore(std::string schema, SecretServiceBounds bounds)
    : m_schema(std::make_unique<Schema>(std::move(schema)))
    , m_bounds(bounds)
    , m_worker(std::make_unique<QThreadPool>())
{
    // One call at a time, in the order asked: a write followed by a read sees the write.
    m_worker->setMaxThreadCount(1);
}

LibsecretStore::~LibsecretStore() = default;

// Runs `call` (GCancellable* -> std::optional<SecretString>) on the worker within `bound`; past
// it the call is cancelled and the operation fails.
template <typename Call>
QCoro::Task<std::optional<SecretString>> runWithin(QThreadPool* worker, std::chrono::milliseconds bound, Call call)
{
    const Cancellable cancellable(g_cancellable_new(), GObjectDeleter {});
    // Named before the co_await, for the same reason as the calls below.
    QFuture<std::optional<SecretString>> future
        = QtConcurrent::run(worker, [cancellable, call = std::move(call)]() { return call(cancellable.get()); });
    auto result = co_await awaitWorkerWithin(std::move(future), bound);
    if (!result) {
        g_cancellable_cancel(cancellable.get());
        throw Error(
            "The desktop's secret store did not answer within " + std::to_string(wholeSeconds(bound)) + " seconds");
    }
    co_return std::move(*result);
}

// The operations below name their calls before handing them over: the GCC 12 coroutine rule (ARCHITECTURE.md, toolchain
// facts).
template <typename Call> QCoro::Task<std::optional<SecretString>> LibsecretStore::run(Call call)
{
    QThreadPool* worker = m_worker.get();
    // Reaching the service first, on a short bound, tells "no Secret Service" apart from a
    // person taking their time over an unlock prompt.
    co_await runWithin(worker, m_bounds.connect, [](GCancellable* cancellable) -> std::optional<SecretString> {
        g_object_unref(connectToService(cancellable));
        return std::nullopt;
    });
    co_return co_await runWithin(worker, m_bounds.operation, std::move(call));
}

QCoro::Task<std::optional<SecretString>> LibsecretStore::read(QString key)
{
    const SecretSchema* schema = m_schema->get();
    auto lookup = [schema, key = key.toUtf8()](GCancellable* cancellable) -> std::optional<SecretString> {
        const ItemList items = searchItems(schema, key.constData(),
            SECRET_SEARCH_ALL | SECRET_SEARCH_UNLOCK | SECRET_SEARCH_LOAD_SECRETS, cancellable);
        if (items.empty()) {
            return std::nullopt;
        }
        const std::unique_ptr<SecretValue, SecretValueDeleter> value(secret_item_get_secret(items.front()));
        if (!value) {
            throw Error("The desktop's secret store gave no value for an item of ours");
        }
        gsize length = 0;
        const gchar* text = secret_value_get(value.get(), &length);
        // Straight from libsecret's buffer into ours: no unwiped copy in between.
        return SecretString(std::string_view(text, length));
    };
    co_return co_await run(std::move(lookup));
}

QCoro::Task<void> LibsecretStore::write(QString key, SecretString value)
{
    const SecretSchema* schema = m_schema->get();
    const QByteArray label = QByteArray::fromStdString(m_schema->name()) + ' ' + key.toUtf8();
    auto store = [schema, label, key = key.toUtf8(), value = std::move(value)](
                     GCancellable* cancellable) -> std::optional<SecretString> {
        GError* error = nullptr;
        secret_password_store_sync(schema, SECRET_COLLECTION_DEFAULT, label.constData(), value.cStr(), cancellable,
            &error, "key", key.constData(), static_cast<char*>(nullptr));
        throwIfFailed(error, "store a secret");
        return std::nullopt;
    };
    co_await run(std::move(store));
}

QCoro::Task<void> LibsecretStore::remove(QString key)
{
    const SecretSchema* schema = m_schema->get();
    auto clear = [schema, key = key.toUtf8()](GCancellable* cancellable) -> std::optional<SecretString> {
        GError* error = nullptr;
        secret_password_clear_sync(schema, cancellable, &error, "key", key.constData(), static_cast<char*>(nullptr));
        throwIfFailed(error, "delete a secret");
        requireNoneLeft(schema, key.constData(), cancellable);
        return std::nullopt;
    };
    co_await run(std::move(clear));
}

QCoro::Task<void> LibsecretStore::removeAll()
{
    const SecretSchema* schema = m_schema->get();
    auto clearAll = [schema](GCancellable* cancellable) -> std::optional<SecretString> {
        GError* error = nullptr;
        // No attribute but the schema's name, which libsecret always matches: every item of
        // ours, and only ours.
        secret_password_clear_sync(schema, cancellable, &error, static_cast<char*>(nullptr));
        throwIfFailed(error, "delete the secrets");
        requireNoneLeft(schema, nullptr, cancellable);
        return std::nullopt;
    };
    co_await run(std::move(clearAll));
}

} // namespace tesku
