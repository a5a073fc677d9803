#pragma once

#include "chain/broadcast_service.h"
#include "chain/node_manager.h"

#include <QDateTime>
#include <QObject>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace tesku {

// Handed out by reference only: each user includes the header of what it uses.
class AuthService;
class BalanceNotifier;
class BalanceRepository;
class BiometricAuthenticator;
class CollateralNotifier;
class GrantNotifier;
class NodeRepository;
class NodesNotifier;
class ProposalDetailNotifier;
class ProposalsNotifier;
class SecretStore;
class SecureStorageService;
class SendNotifier;
class SigningActivity;
class TxHistoryNotifier;
class TxRecordRepository;
class TxTracker;
class UnjailNotifier;
class ValidatorJailedNotifier;
class VoteNotifier;
class WalletBalanceNotifier;
class WalletRepository;
class WalletsNotifier;

/// What the shared objects are built over. The repositories must be the ones start-up
/// opened; everything else has the running wallet's value by default and tests give their own.
struct ProvidersConfig {
    std::shared_ptr<WalletRepository> walletRepository;
    std::shared_ptr<NodeRepository> nodeRepository;
    std::shared_ptr<TxRecordRepository> txRecordRepository;
    std::shared_ptr<SecretStore> secretStore;
    std::shared_ptr<BiometricAuthenticator> biometrics;
    NodeManagerConfig nodes = NodeManagerConfig::fromBuild();
    BroadcastService::Sleep sleep = BroadcastService::defaultSleep();
    /// How often the active wallet's balance, and the wallet cards while shown, are fetched
    /// again.
    std::chrono::milliseconds balanceRefreshInterval { 30'000 };
    /// The current time of new wallets, of the PIN cool-down and of each balance read.
    std::function<QDateTime()> clock = &QDateTime::currentDateTime;
};

/// Objects that exist once per key and are kept until invalidated.
template <typename Object> class ProviderFamily {
public:
    template <typename Make> Object& get(const QString& key, Make make)
    {
        std::unique_ptr<Object>& slot = m_members[key];
        if (!slot) {
            slot = make();
        }
        return *slot;
    }

    /// The member of `key`, or null when there is none.
    [[nodiscard]] Object* find(const QString& key) const
    {
        const auto found = m_members.find(key);
        return found == m_members.end() ? nullptr : found->second.get();
    }

    /// Drops the member of `key`; the next get makes a fresh one. Watchers learn of it through
    /// the old member's destroyed() signal.
    void invalidate(const QString& key) { m_members.erase(key); }

private:
    std::map<QString, std::unique_ptr<Object>> m_members;
};

/// The one instance of every shared service and state object of a run, each made when first
/// asked for and kept until the run ends, except the active wallet's balance, remade whenever
/// the active wallet changes, and the per-key families.
///
/// Lives on the event loop's thread and must outlive every operation its objects start.
class Providers : public QObject {
    Q_OBJECT

public:
    /// Throws Error when a repository, the secret store or the biometrics are missing.
    explicit Providers(ProvidersConfig config);
    ~Providers() override;
    Providers(const Providers&) = delete;
    Providers& operator=(const Providers&) = delete;
    Providers(Providers&&) = delete;
    Providers& operator=(Providers&&) = delete;

    /// The current time as every part of the state reads it.
    [[nodiscard]] const std::function<QDateTime()>& clock() const noexcept { return m_config.clock; }
    [[nodiscard]] std::chrono::milliseconds balanceRefreshInterval() const noexcept
    {
        return m_config.balanceRefreshInterval;
    }
    [[nodiscard]] const std::shared_ptr<SecureStorageService>& secureStorage();
    [[nodiscard]] WalletRepository& walletRepository() const noexcept;
    [[nodiscard]] NodeRepository& nodeRepository() const noexcept;
    [[nodiscard]] AuthService& authService();
    [[nodiscard]] WalletsNotifier& wallets();

    [[nodiscard]] NodeManager& nodeManager();
    [[nodiscard]] NodesNotifier& nodes();

    [[nodiscard]] BalanceRepository& balanceRepository();
    /// The balance of the active wallet; replaced (balanceChanged) when another becomes active.
    [[nodiscard]] BalanceNotifier& balance();
    /// One wallet card's balance, kept until invalidated; it follows every balance of its
    /// address a node answers.
    [[nodiscard]] WalletBalanceNotifier& walletBalance(const QString& address);
    void invalidateWalletBalance(const QString& address);
    [[nodiscard]] TxHistoryNotifier& txHistory(const QString& address);
    void invalidateTxHistory(const QString& address);

    /// The signed transactions' records; the broadcast service keeps them.
    [[nodiscard]] TxTracker& txTracker();
    /// Follows again the transactions whose fate was open when the wallet last closed.
    void resumeTransactions();
    [[nodiscard]] BroadcastService& broadcastService();
    /// Which accounts have a signed operation running, whichever notifier runs it.
    [[nodiscard]] SigningActivity& signingActivity();
    [[nodiscard]] SendNotifier& send();

    [[nodiscard]] ProposalsNotifier& proposals();
    /// One proposal, kept per id; it fetches nothing until refreshed, and its screen refreshes
    /// it whenever it shows it.
    [[nodiscard]] ProposalDetailNotifier& proposalDetail(const QString& id);
    [[nodiscard]] VoteNotifier& vote();

    [[nodiscard]] CollateralNotifier& collateral();
    [[nodiscard]] GrantNotifier& grant();
    [[nodiscard]] UnjailNotifier& unjail();
    /// Whether the validator of `address` is jailed, for the caller alone: it fetches nothing
    /// until refreshed and keeps nothing for anyone else, so each screen asks the node afresh.
    [[nodiscard]] std::unique_ptr<ValidatorJailedNotifier> validatorJailed(const QString& address);

Q_SIGNALS:
    /// @brief balance() is a new object, for another active wallet.
    void balanceChanged();
    /// @brief A transaction of `address` was included in a block: its balance and history are
    /// out of date. The active wallet's balance is already being fetched again.
    void accountMoved(const QString& address);

private:
    void rebuildBalance();
    void accountsMoved(const QStringList& addresses);
    [[nodiscard]] std::unique_ptr<BalanceNotifier> makeBalance();

    ProvidersConfig m_config;
    // Declared in the order of their dependencies, so each is destroyed before what it uses.
    std::shared_ptr<SecureStorageService> m_secureStorage;
    std::unique_ptr<AuthService> m_authService;
    std::unique_ptr<WalletsNotifier> m_wallets;
    std::unique_ptr<NodeManager> m_nodeManager;
    std::unique_ptr<NodesNotifier> m_nodes;
    std::unique_ptr<BalanceRepository> m_balanceRepository;
    std::unique_ptr<BalanceNotifier> m_balance;
    ProviderFamily<WalletBalanceNotifier> m_walletBalances;
    ProviderFamily<TxHistoryNotifier> m_txHistories;
    std::unique_ptr<TxTracker> m_txTracker;
    std::unique_ptr<BroadcastService> m_broadcastService;
    // Before every notifier that signs, so it goes after them: a guard their operations hold
    // ends on it while it still lives. A guard held longer (by an operation still ending after
    // the shared state went) ends as nothing.
    std::unique_ptr<SigningActivity> m_signingActivity;
    std::unique_ptr<SendNotifier> m_send;
    std::unique_ptr<ProposalsNotifier> m_proposals;
    ProviderFamily<ProposalDetailNotifier> m_proposalDetails;
    std::unique_ptr<VoteNotifier> m_vote;
    std::unique_ptr<CollateralNotifier> m_collateral;
    std::unique_ptr<GrantNotifier> m_grant;
    std::unique_ptr<UnjailNotifier> m_unjail;
};

} // namespace tesku
