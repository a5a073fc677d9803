#pragma once

#include "chain/node_manager.h"
#include "model/balance_model.h"

#include <QString>

#include <QCoroTask>

#include <functional>
#include <map>
#include <optional>

namespace tesku {

/// Fetches balances from the active node and keeps the last good one per address, so that a
/// failing node never blanks what the user sees; each call's outcome counts towards failover.
class BalanceRepository {
public:
    /// `nodes` must outlive the repository and its operations.
    explicit BalanceRepository(NodeManager& nodes);

    /// The spendable and vesting amounts of `address`. Never fails: when the node does, the
    /// last good value for the address (or zero) is the answer and the failure is reported.
    [[nodiscard]] QCoro::Task<BalanceModel> getBalance(QString address);
    /// How many getBalance calls wait for the node: the repository must outlive them.
    [[nodiscard]] int fetchesInFlight() const noexcept { return m_fetchesInFlight; }

    /// Called with every balance a node answered, so that other displays of the same
    /// address can follow it.
    using FetchedCallback = std::function<void(const QString& address, const BalanceModel& balance)>;
    void setOnFetched(FetchedCallback onFetched) { m_onFetched = std::move(onFetched); }

private:
    [[nodiscard]] BalanceModel cachedOrZero(const QString& address) const;

    NodeManager& m_nodes;
    std::map<QString, BalanceModel> m_cache;
    int m_fetchesInFlight = 0;
    FetchedCallback m_onFetched;
};

/// The spendable and vesting amounts of `address` from `client`: the spendable balance
/// asked first, then the vesting amount. Every failure propagates.
[[nodiscard]] QCoro::Task<BalanceModel> fetchBalance(std::shared_ptr<NodeClient> client, QString address);

/// The balance of `address` asked once, for a wallet card: no cache, nothing reported to the
/// node manager, zero when there is no node or the node fails.
[[nodiscard]] QCoro::Task<BalanceModel> fetchBalanceOnce(std::shared_ptr<NodeClient> client, QString address);

} // namespace tesku
