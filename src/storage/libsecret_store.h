#pragma once

#include "storage/secret_store.h"

#include <QThreadPool>

#include <chrono>
#include <memory>
#include <string>

namespace tesku {

/// How long a Secret Service call may take before it ends in an error.
struct SecretServiceBounds {
    /// Reaching the service on the session bus and opening a session with it.
    std::chrono::milliseconds connect { std::chrono::seconds(5) };
    /// One read, write or delete. A locked collection makes the desktop show its own unlock
    /// prompt, so this leaves a person time to type a password.
    std::chrono::milliseconds operation { std::chrono::seconds(60) };
};

/// The desktop's Secret Service (GNOME Keyring, KWallet) through libsecret: one item per key,
/// all items under one schema of ours.
///
/// libsecret's blocking calls run on a worker thread of the store's own, one after the other
/// in the order they were asked; the event loop waits for each at most its bound, after which
/// the call is cancelled and the operation fails with Error.
class LibsecretStore final : public SecretStore {
public:
    /// `schema` names our items: the flavour's schema in the wallet, another one in tests.
    explicit LibsecretStore(std::string schema, SecretServiceBounds bounds = {});
    ~LibsecretStore() override;
    LibsecretStore(const LibsecretStore&) = delete;
    LibsecretStore& operator=(const LibsecretStore&) = delete;

    [[nodiscard]] QCoro::Task<std::optional<SecretString>> read(QString key) override;
    [[nodiscard]] QCoro::Task<void> write(QString key, SecretString value) override;
    [[nodiscard]] QCoro::Task<void> remove(QString key) override;
    [[nodiscard]] QCoro::Task<void> removeAll() override;

private:
    class Schema;
    template <typename Call> QCoro::Task<std::optional<SecretString>> run(Call call);

    std::unique_ptr<Schema> m_schema;
    SecretServiceBounds m_bounds;
    // Declared last so it is destroyed first: pending calls finish before the schema goes.
    std::unique_ptr<QThreadPool> m_worker;
};

} // namespace tesku
