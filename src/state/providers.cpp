/*
 * Owns the run's shared services and state objects, building each on first request through lazy or
 * a ProviderFamily. A builder asks for its dependencies through the same getters, so any order of
 * first calls builds what is needed. Two links run between the objects. A change of active wallet
 * remakes the balance notifier. A transaction the tracker sees included refreshes the active
 * balance when that account took part, and emits accountMoved for each account involved.
 */
#include "state/providers.h"

#include "async/detached.h"
#include "chain/balance_repository.h"
#include "core/error.h"
#include "state/balance_notifier.h"
#include "state/collateral_notifier.h"
#include "state/grant_notifier.h"
#include "state/nodes_notifier.h"
#include "state/proposal_detail_notifier.h"
#include "state/proposals_notifier.h"
#include "state/send_notifier.h"
#include "state/signing_activity.h"
#include "state/tx_history_notifier.h"
#include "state/tx_operation_notifier.h"
#include "state/tx_tracker.h"
#include "state/validator_jailed_notifier.h"
#include "state/wallet_balance_notifier.h"
#include "state/wallets_notifier.h"
#include "storage/auth_service.h"
#include "storage/biometric_authenticator.h"
#include "storage/node_repository.h"
#include "storage/secret_store.h"
#include "storage/secure_storage_service.h"
#include "storage/wallet_repository.h"
#include "storage/wallet_stores.h"

namespace tesku {

namespace {

// Builds on the first call only. The object then stays in the slot, and the returned reference
// stays valid until the slot is reset.
template <typename Object, typename Make> Object& lazy(std::unique_ptr<Object>& slot, Make make)
{
    if (!slot) {
        slot = make();
    }
    return *slot;
}

} // namespace

Providers::Providers(ProvidersConfig config)
    : m_config(std::move(config))
{
    // Only these five pointers are checked; the remaining fields have defaults.
    if (!m_config.walletRepository || !m_config.nodeRepository || !m_config.txRecordRepository || !m_config.secretStore
        || !m_config.biometrics) {
        throw Error("The shared state needs the opened repositories, a secret store and biometrics");
    }
}

Providers::~Providers() = default;

WalletRepository& Providers::walletRepository() const noexcept
{
    return *m_config.walletRepository;
}

NodeRepository& Providers::nodeRepository() const noexcept
{
    return *m_config.nodeRepository;
}

const std::shared_ptr<SecureStorageService>& Providers::secureStorage()
{
    // Same first-use rule as lazy, but handed out as a shared_ptr, which the builders below pass
    // to the services they make.
    if (!m_secureStorage) {
        m_secureStorage = std::make_shared<SecureStorageService>(m_config.secretStore);
    }
    return m_secureStorage;
}

AuthService& Providers::authService()
{
    return lazy(m_authService, [this] {
        // The wipe callback captures the WalletStores by shared_ptr, so the stores live as long as
        // the callback does.
        auto stores = std::make_shared<WalletStores>(secureStorage(), m_config.walletRepository);
        auto wipe = [stores]() -> QCoro::Task<void> { return stores->eraseAll(); };
        return std::make_unique<AuthService>(secureStorage(), m_config.biometrics, wipe, m_config.clock);
    });
}

WalletsNotifier& Providers::wallets()
{
    return lazy(m_wallets, [this] {
        auto wallets = std::make_unique<WalletsNotifier>(m_config.walletRepository, secureStorage(), m_config.clock);
        // A new active wallet remakes the balance notifier through rebuildBalance. The link exists
        // from the first wallets() call onward.
        connect(wallets.get(), &WalletsNotifier::activeWalletChanged, this, &Providers::rebuildBalance);
        return wallets;
    });
}

NodeManager& Providers::nodeManager()
{
    return lazy(m_nodeManager, [this] { return std::make_unique<NodeManager>(m_config.nodes); });
}

NodesNotifier& Providers::nodes()
{
    return lazy(m_nodes, [this] { return std::make_unique<NodesNotifier>(nodeManager(), nodeRepository()); });
}

BalanceRepository& Providers::balanceRepository()
{
    return lazy(m_balanceRepository, [this] {
        auto repository = std::make_unique<BalanceRepository>(nodeManager(), m_config.clock);
        // Every fetched balance is offered to the wallet card of that address, if one exists. find
        // creates none, so a fetch for an address without a card updates nothing.
        repository->setOnFetched([this](const QString& address, const BalanceModel& balance) {
            if (WalletBalanceNotifier* card = m_walletBalances.find(address)) {
                card->take(balance);
            }
        });
        return repository;
    });
}

BalanceNotifier& Providers::balance()
{
    return lazy(m_balance, [this] { return makeBalance(); });
}

WalletBalanceNotifier& Providers::walletBalance(const QString& address)
{
    return m_walletBalances.get(
        address, [this, address] { return std::make_unique<WalletBalanceNotifier>(balanceRepository(), address); });
}

void Providers::invalidateWalletBalance(const QString& address)
{
    m_walletBalances.invalidate(address);
}

TxHistoryNotifier& Providers::txHistory(const QString& address)
{
    return m_txHistories.get(
        address, [this, address] { return std::make_unique<TxHistoryNotifier>(nodeManager(), address); });
}

void Providers::invalidateTxHistory(const QString& address)
{
    m_txHistories.invalidate(address);
}

BroadcastService& Providers::broadcastService()
{
    // The broadcast service gets the tracker's address, so txTracker() is built first if needed.
    // m_txTracker is declared before m_broadcastService and is therefore destroyed after it.
    return lazy(m_broadcastService,
        [this] { return std::make_unique<BroadcastService>(nodeManager(), m_config.sleep, &txTracker()); });
}

TxTracker& Providers::txTracker()
{
    return lazy(m_txTracker, [this] {
        auto tracker = std::make_unique<TxTracker>(m_config.txRecordRepository);
        // The signer of an included transaction always counts as moved, and for a send the
        // counterparty does too. A send from A to B reports A and B; any other kind reports only
        // its signer.
        connect(tracker.get(), &TxTracker::included, this, [this](const TxRecord& record) {
            QStringList moved { record.signer };
            if (record.kind == TxKind::send) {
                moved.push_back(record.counterparty);
            }
            accountsMoved(moved);
        });
        return tracker;
    });
}

void Providers::resumeTransactions()
{
    // Builds the tracker and the broadcast service if needed before resuming.
    txTracker().resume(broadcastService());
}

SigningActivity& Providers::signingActivity()
{
    return lazy(m_signingActivity, [] { return std::make_unique<SigningActivity>(); });
}

SendNotifier& Providers::send()
{
    return lazy(m_send,
        [this] { return std::make_unique<SendNotifier>(broadcastService(), secureStorage(), signingActivity()); });
}

void Providers::accountsMoved(const QStringList& addresses)
{
    // Only an existing balance notifier whose address is among those moved is refreshed, detached,
    // with failures logged. accountMoved then fires for every address given, duplicates included.
    if (m_balance && m_balance->address() && addresses.contains(*m_balance->address())) {
        startDetached(this, m_balance->refresh(), logFailure("Could not fetch the balance after a transfer"));
    }
    for (const QString& address : addresses) {
        Q_EMIT accountMoved(address);
    }
}

ProposalsNotifier& Providers::proposals()
{
    return lazy(m_proposals, [this] { return std::make_unique<ProposalsNotifier>(nodeManager()); });
}

ProposalDetailNotifier& Providers::proposalDetail(const QString& id)
{
    return m_proposalDetails.get(
        id, [this, id] { return std::make_unique<ProposalDetailNotifier>(nodeManager(), id); });
}

VoteNotifier& Providers::vote()
{
    return lazy(m_vote,
        [this] { return std::make_unique<VoteNotifier>(broadcastService(), secureStorage(), signingActivity()); });
}

CollateralNotifier& Providers::collateral()
{
    return lazy(m_collateral, [this] {
        return std::make_unique<CollateralNotifier>(
            broadcastService(), secureStorage(), nodeManager(), signingActivity());
    });
}

GrantNotifier& Providers::grant()
{
    return lazy(m_grant,
        [this] { return std::make_unique<GrantNotifier>(broadcastService(), secureStorage(), signingActivity()); });
}

UnjailNotifier& Providers::unjail()
{
    return lazy(m_unjail,
        [this] { return std::make_unique<UnjailNotifier>(broadcastService(), secureStorage(), signingActivity()); });
}

// Unlike the other getters, this makes a fresh notifier on each call and keeps no reference to it;
// the caller owns it.
std::unique_ptr<ValidatorJailedNotifier> Providers::validatorJailed(const QString& address)
{
    return std::make_unique<ValidatorJailedNotifier>(nodeManager(), address);
}

void Providers::rebuildBalance()
{
    // Nothing to rebuild until balance() was first asked for; that first call builds for the
    // wallet active then.
    if (!m_balance) {
        return;
    }
    // The old notifier goes first, and its timer with it.
    m_balance.reset();
    m_balance = makeBalance();
    Q_EMIT balanceChanged();
}

std::unique_ptr<BalanceNotifier> Providers::makeBalance()
{
    // With no active wallet the notifier gets no address, so accountsMoved never refreshes it.
    const std::optional<WalletModel>& active = wallets().activeWallet();
    return std::make_unique<BalanceNotifier>(
        balanceRepository(), active ? std::optional(active->address()) : std::nullopt, m_config.balanceRefreshInterval);
}

} // namespace tesku
