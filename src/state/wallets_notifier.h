#pragma once

#include "core/crypto/secret_string.h"
#include "model/wallet_model.h"
#include "storage/secure_storage_service.h"
#include "storage/wallet_repository.h"
#include "storage/wallet_stores.h"

#include <QDateTime>
#include <QObject>

#include <QCoroTask>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tesku {

/// The wallets and the active one, as the screens see them; the only way to add, rename,
/// delete or select a wallet and to read its mnemonic.
///
/// Every change publishes a whole new list and recomputes the active wallet from it.
class WalletsNotifier : public QObject {
    Q_OBJECT

public:
    /// The current time; tests pass their own to make two wallets in one millisecond.
    using Clock = std::function<QDateTime()>;
    /// Where a wallet's stored address stands against the one its phrase derives.
    enum class AddressCheck { pending, confirmed, damaged };

    WalletsNotifier(std::shared_ptr<WalletRepository> repository, std::shared_ptr<SecureStorageService> storage,
        Clock clock = &QDateTime::currentDateTime);

    [[nodiscard]] const std::vector<WalletModel>& wallets() const noexcept { return m_wallets; }
    /// With no active id stored, the oldest wallet; with one, its wallet or none.
    [[nodiscard]] const std::optional<WalletModel>& activeWallet() const noexcept { return m_activeWallet; }

    /// Publishes the stored wallets.
    void load();
    /// Adds a wallet for `mnemonic` under `name` and makes it active. Fails with "Invalid
    /// mnemonic" for a phrase that is no valid English BIP-39 mnemonic; when storing fails,
    /// nothing of the wallet stays behind.
    [[nodiscard]] QCoro::Task<WalletModel> importWallet(QString name, SecretString mnemonic);
    /// Deletes the mnemonic, then the record (the oldest remaining wallet becomes active).
    [[nodiscard]] QCoro::Task<> deleteWallet(QString id);
    [[nodiscard]] QCoro::Task<> renameWallet(QString id, QString name);
    /// Selects the wallet `id` at once; the write is not waited for.
    void setActive(const QString& id);
    /// The wallet's mnemonic, or std::nullopt when none is stored.
    [[nodiscard]] QCoro::Task<std::optional<SecretString>> getMnemonic(QString id);

    [[nodiscard]] AddressCheck addressCheck(const QString& id) const;
    /// Derives the address of every wallet not yet confirmed again from its phrase (on a
    /// worker) and compares it with the stored one: the box store is a plain file, and an
    /// address edited there would take payments meant for the wallet. A wallet without a
    /// phrase is damaged too. Fails when the keyring cannot be read; those wallets stay pending.
    [[nodiscard]] QCoro::Task<> checkAddresses();
    /// Starts checkAddresses, or runs it once more after the one running; a failure goes to
    /// the log.
    void startAddressCheck();

Q_SIGNALS:
    /// @brief A new wallet list was published.
    void walletsChanged();
    /// @brief The active wallet is another one, or the same under a new name, or none.
    void activeWalletChanged();
    /// @brief A wallet's address was confirmed or found damaged.
    void addressChecksChanged();

private:
    void publish(std::vector<WalletModel> wallets);
    /// checkAddresses as often as asked, then clears the running flag whichever way it ends.
    [[nodiscard]] QCoro::Task<> runAddressCheck();
    [[nodiscard]] std::optional<WalletModel> findActive() const;
    /// `now` in milliseconds as text, or the next number no stored or arriving wallet has.
    [[nodiscard]] QString freeId(const QDateTime& now) const;

    std::shared_ptr<WalletRepository> m_repository;
    std::shared_ptr<SecureStorageService> m_storage;
    WalletStores m_stores;
    Clock m_clock;
    std::vector<WalletModel> m_wallets;
    std::optional<WalletModel> m_activeWallet;
    /// By wallet id; a wallet not listed is pending.
    std::map<QString, AddressCheck> m_addressChecks;
    bool m_checkingAddresses = false;
    bool m_addressCheckAgain = false;
};

} // namespace tesku
