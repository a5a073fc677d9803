#pragma once

#include "chain/node_manager.h"
#include "model/balance_model.h"
#include "model/last_read.h"

#include <QDateTime>
#include <QString>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace tesku {

/// Fetches balances from the active node and keeps the last good one per address with its
/// time, so that a failing node leaves the last known figures to show as not current; the
/// outcome of each fetch of the active wallet counts towards failover.
class BalanceRepository {
public:
    /// Whether a fetch's outcome counts towards the node manager's failover.
    enum class Failover {
        /// The active wallet's balance: its failures are the node's.
        counted,
        /// A wallet card's: the cards ask all at once, and a burst of them would move the
        /// wallet off a node for a single bad moment.
        uncounted,
    };

    /// `nodes` must outlive the repository; `clock` times each good read. Fetches still in
    /// flight when the repository goes end without recording anything.
    explicit BalanceRepository(NodeManager& nodes, std::function<QDateTime()> clock = &QDateTime::currentDateTime);

    /// The spendable and vesting amounts of `address`, remembered as its last read. A node's
    /// failure propagates; without any node, Error "No active node", counted nowhere.
    [[nodiscard]] QCoro::Task<BalanceModel> getBalance(QString address, Failover failover = Failover::counted);
    /// The last balance of `address` a node answered, and when; nothing before the first.
    [[nodiscard]] std::optional<LastRead<BalanceModel>> lastRead(const QString& address) const;
    /// The last balance of `address` a node answered, when it was read no longer than `maxAge`
    /// ago by the repository's clock; nothing otherwise.
    [[nodiscard]] std::optional<BalanceModel> freshRead(const QString& address, std::chrono::milliseconds maxAge) const;
    /// How many getBalance calls wait for the node.
    [[nodiscard]] int fetchesInFlight() const noexcept;

    /// Called with every balance a node answered, so that other displays of the same
    /// address can follow it.
    using FetchedCallback = std::function<void(const QString& address, const BalanceModel& balance)>;
    void setOnFetched(FetchedCallback onFetched);

private:
    struct Memory;

    [[nodiscard]] static QCoro::Task<BalanceModel> fetchAndRecord(
        std::weak_ptr<Memory> memory, std::shared_ptr<NodeClient> client, QString address, Failover failover);

    std::shared_ptr<Memory> m_memory;
};

/// The spendable and vesting amounts of `address` from `client`, both asked at once. Every
/// failure propagates, the spendable balance's first.
[[nodiscard]] QCoro::Task<BalanceModel> fetchBalance(std::shared_ptr<NodeClient> client, QString address);

} // namespace tesku
