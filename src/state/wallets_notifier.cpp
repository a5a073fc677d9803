#include "state/wallets_notifier.h"

#include "async/detached.h"
#include "async/worker.h"
#include "core/crypto/address_service.h"
#include "core/crypto/mnemonic_service.h"
#include "core/error.h"
#include "state/failure_text.h"

#include <QPointer>
#include <QtConcurrent>

#include <algorithm>

namespace tesku {

namespace {

// The seed's 2048 PBKDF2 rounds stay off the event loop. The worker has a wiping copy of the
// phrase of its own: it may outlive the coroutine that asked.
QFuture<QString> deriveAddressOnWorker(const SecretString& mnemonic)
{
    return QtConcurrent::run([phrase = SecretString(mnemonic.view())] {
        return QString::fromStdString(AddressService::fromMnemonic(phrase.view()));
    });
}

} // namespace

WalletsNotifier::WalletsNotifier(
    std::shared_ptr<WalletRepository> repository, std::shared_ptr<SecureStorageService> storage, Clock clock)
    : m_repository(std::move(repository))
    , m_storage(std::move(storage))
    , m_stores(m_storage, m_repository)
    , m_clock(std::move(clock))
{
}

void WalletsNotifier::load()
{
    publish(m_repository->getWallets());
}

QCoro::Task<WalletModel> WalletsNotifier::importWallet(QString name, SecretString mnemonic)
{
    if (!MnemonicService::validate(mnemonic.view())) {
        throw Error("Invalid mnemonic");
    }
    QFuture<QString> derivation = deriveAddressOnWorker(mnemonic);
    const QString address = co_await awaitWorker(std::move(derivation));

    // No wait between choosing the id and marking its import (the box's view changes at once),
    // so a second import can never choose the same id.
    const QDateTime now = m_clock();
    const QString id = freeId(now);
    WalletModel wallet(id, std::move(name), address, LocalDateTime::fromQDateTime(now));
    co_await m_stores.add(wallet, std::move(mnemonic));
    // Derived from the phrase a moment ago.
    m_addressChecks[id] = AddressCheck::confirmed;

    co_await m_repository->setActiveWallet(id);
    publish(m_repository->getWallets());
    co_return wallet;
}

QCoro::Task<> WalletsNotifier::deleteWallet(QString id)
{
    co_await m_storage->deleteWallet(id);
    m_addressChecks.erase(id);
    co_await m_repository->deleteWallet(std::move(id));
    publish(m_repository->getWallets());
}

QCoro::Task<> WalletsNotifier::renameWallet(QString id, QString name)
{
    co_await m_repository->renameWallet(std::move(id), std::move(name));
    publish(m_repository->getWallets());
}

void WalletsNotifier::setActive(const QString& id)
{
    // The box's view changes at once, so the list published next already sees the new id.
    startDetached(this, m_repository->setActiveWallet(id), logFailure("Could not save the active wallet"));
    publish(m_wallets);
}

QCoro::Task<std::optional<SecretString>> WalletsNotifier::getMnemonic(QString id)
{
    return m_storage->getMnemonic(std::move(id));
}

WalletsNotifier::AddressCheck WalletsNotifier::addressCheck(const QString& id) const
{
    const auto found = m_addressChecks.find(id);
    return found == m_addressChecks.end() ? AddressCheck::pending : found->second;
}

QCoro::Task<> WalletsNotifier::checkAddresses()
{
    // The wallets may go (the app closing) while a phrase is read or derived.
    const QPointer<WalletsNotifier> alive(this);
    // A copy: the list may change meanwhile.
    const std::vector<WalletModel> wallets = m_wallets;
    for (const WalletModel& wallet : wallets) {
        if (addressCheck(wallet.id()) == AddressCheck::confirmed) {
            continue;
        }
        QCoro::Task<std::optional<SecretString>> reading = m_storage->getMnemonic(wallet.id());
        const std::optional<SecretString> mnemonic = co_await std::move(reading);
        if (!alive) {
            co_return;
        }
        AddressCheck found = AddressCheck::damaged;
        if (mnemonic) {
            QFuture<QString> derivation = deriveAddressOnWorker(*mnemonic);
            const QString derived = co_await awaitWorker(std::move(derivation));
            if (!alive) {
                co_return;
            }
            found = derived == wallet.address() ? AddressCheck::confirmed : AddressCheck::damaged;
        }
        m_addressChecks[wallet.id()] = found;
        Q_EMIT addressChecksChanged();
    }
}

void WalletsNotifier::startAddressCheck()
{
    if (m_checkingAddresses) {
        // The running check may have copied the list before a wallet arrived.
        m_addressCheckAgain = true;
        return;
    }
    m_checkingAddresses = true;
    startDetached(this, runAddressCheck(), logFailure("Could not check the wallets' addresses"));
}

QCoro::Task<> WalletsNotifier::runAddressCheck()
{
    const QPointer<WalletsNotifier> alive(this);
    try {
        do {
            m_addressCheckAgain = false;
            QCoro::Task<> checking = checkAddresses();
            co_await std::move(checking);
        } while (alive && m_addressCheckAgain);
    } catch (...) {
        if (alive) {
            m_checkingAddresses = false;
        }
        throw;
    }
    if (alive) {
        m_checkingAddresses = false;
    }
}

void WalletsNotifier::publish(std::vector<WalletModel> wallets)
{
    m_wallets = std::move(wallets);
    std::optional<WalletModel> active = findActive();
    const bool activeChanged = active != m_activeWallet;
    m_activeWallet = std::move(active);
    Q_EMIT walletsChanged();
    if (activeChanged) {
        Q_EMIT activeWalletChanged();
    }
}

std::optional<WalletModel> WalletsNotifier::findActive() const
{
    const std::optional<QString> activeId = m_repository->getActiveWalletId();
    if (!activeId) {
        return m_wallets.empty() ? std::nullopt : std::optional(m_wallets.front());
    }
    const auto found = std::find_if(
        m_wallets.begin(), m_wallets.end(), [&](const WalletModel& wallet) { return wallet.id() == *activeId; });
    return found == m_wallets.end() ? std::nullopt : std::optional(*found);
}

QString WalletsNotifier::freeId(const QDateTime& now) const
{
    qint64 milliseconds = now.toMSecsSinceEpoch();
    const auto taken
        = [this](const QString& id) { return m_repository->hasRecord(id) || m_repository->startedImport() == id; };
    while (taken(QString::number(milliseconds))) {
        ++milliseconds;
    }
    return QString::number(milliseconds);
}

} // namespace tesku
