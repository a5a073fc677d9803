#pragma once

#include "storage/secret_store.h"

#include <map>

namespace tesku::testing {

/// A secret store in memory, for tests of the layers above storage. Never used in the wallet:
/// a run without a Secret Service stops with an error instead.
class InMemorySecretStore final : public SecretStore {
public:
    [[nodiscard]] QCoro::Task<std::optional<SecretString>> read(QString key) override;
    [[nodiscard]] QCoro::Task<void> write(QString key, SecretString value) override;
    [[nodiscard]] QCoro::Task<void> remove(QString key) override;
    [[nodiscard]] QCoro::Task<void> removeAll() override;

    /// Makes every later operation fail with Error, as a store that cannot be reached does.
    void setUnreachable(bool unreachable) noexcept { m_unreachable = unreachable; }

    [[nodiscard]] bool isEmpty() const noexcept { return m_entries.empty(); }

private:
    void failIfUnreachable() const;

    std::map<QString, SecretString> m_entries;
    bool m_unreachable = false;
};

} // namespace tesku::testing
