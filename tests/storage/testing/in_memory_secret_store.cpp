/*
 * Keeps secrets in an ordered map; each operation first checks the unreachable flag and, when it
 * is set, throws Error before touching any entry.
 */
#include "in_memory_secret_store.h"

#include "core/error.h"

namespace tesku::testing {

void InMemorySecretStore::failIfUnreachable() const
{
    if (m_unreachable) {
        throw Error("The secret store cannot be reached");
    }
}

QCoro::Task<std::optional<SecretString>> InMemorySecretStore::read(QString key)
{
    failIfUnreachable();
    const auto found = m_entries.find(key);
    if (found == m_entries.end()) {
        co_return std::nullopt;
    }
    // A found value is returned as a new SecretString built from the stored view, leaving the
    // entry in the map.
    co_return SecretString(found->second.view());
}

QCoro::Task<void> InMemorySecretStore::write(QString key, SecretString value)
{
    failIfUnreachable();
    // insert_or_assign replaces any value already stored under the key.
    m_entries.insert_or_assign(std::move(key), std::move(value));
    co_return;
}

QCoro::Task<void> InMemorySecretStore::remove(QString key)
{
    failIfUnreachable();
    // Erasing a key that is not stored does nothing.
    m_entries.erase(key);
    co_return;
}

QCoro::Task<void> InMemorySecretStore::removeAll()
{
    failIfUnreachable();
    m_entries.clear();
    co_return;
}

} // namespace tesku::testing
