#include "chain/balance_repository.h"

#include "core/error.h"

#include <exception>
#include <optional>

namespace tesku {

QCoro::Task<BalanceModel> fetchBalance(std::shared_ptr<NodeClient> client, QString address)
{
    // Both asked before either answer is awaited: one round trip, not two.
    QCoro::Task<Amount> spendableFetch = client->getSpendableBalance(address);
    QCoro::Task<Amount> vestingFetch = client->getVesting(address);
    // Both awaited whatever the first gives: a started request is never left unawaited.
    std::exception_ptr failure;
    std::optional<Amount> spendable;
    std::optional<Amount> vesting;
    try {
        spendable = co_await std::move(spendableFetch);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        vesting = co_await std::move(vestingFetch);
    } catch (...) {
        failure = failure ? failure : std::current_exception();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return BalanceModel(std::move(*spendable), std::move(*vesting));
}

/// What the repository remembers, shared with its fetches in flight: a fetch that ends after
/// the repository went (the wallet closing) finds it gone and records nothing.
struct BalanceRepository::Memory {
    NodeManager& nodes;
    std::function<QDateTime()> clock;
    // Every member has an initializer, so a designated initializer may name the first few.
    std::map<QString, LastRead<BalanceModel>> lastReads {};
    int fetchesInFlight = 0;
    FetchedCallback onFetched {};
};

BalanceRepository::BalanceRepository(NodeManager& nodes, std::function<QDateTime()> clock)
    : m_memory(std::make_shared<Memory>(Memory { .nodes = nodes, .clock = std::move(clock) }))
{
}

QCoro::Task<BalanceModel> BalanceRepository::getBalance(QString address, Failover failover)
{
    return fetchAndRecord(m_memory, m_memory->nodes.client(), std::move(address), failover);
}

QCoro::Task<BalanceModel> BalanceRepository::fetchAndRecord(
    std::weak_ptr<Memory> memory, std::shared_ptr<NodeClient> client, QString address, Failover failover)
{
    if (!client) {
        throw Error("No active node");
    }
    const bool counted = failover == Failover::counted;
    ++memory.lock()->fetchesInFlight;
    std::optional<BalanceModel> fetched;
    std::exception_ptr failure;
    try {
        QCoro::Task<BalanceModel> fetching = fetchBalance(client, address);
        fetched = co_await std::move(fetching);
    } catch (...) {
        failure = std::current_exception();
    }
    // The node manager outlives the repository: while this lives, so does it.
    const std::shared_ptr<Memory> kept = memory.lock();
    if (kept) {
        --kept->fetchesInFlight;
    }
    if (failure) {
        if (kept && counted) {
            kept->nodes.reportError();
        }
        std::rethrow_exception(failure);
    }
    if (kept) {
        kept->lastReads.insert_or_assign(address, LastRead<BalanceModel> { *fetched, kept->clock() });
        if (counted) {
            kept->nodes.reportSuccess();
        }
        if (kept->onFetched) {
            kept->onFetched(address, *fetched);
        }
    }
    co_return *fetched;
}

std::optional<LastRead<BalanceModel>> BalanceRepository::lastRead(const QString& address) const
{
    const auto found = m_memory->lastReads.find(address);
    if (found == m_memory->lastReads.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::optional<BalanceModel> BalanceRepository::freshRead(const QString& address, std::chrono::milliseconds maxAge) const
{
    const std::optional<LastRead<BalanceModel>> last = lastRead(address);
    if (!last || last->readAt.msecsTo(m_memory->clock()) > maxAge.count()) {
        return std::nullopt;
    }
    return last->value;
}

int BalanceRepository::fetchesInFlight() const noexcept
{
    return m_memory->fetchesInFlight;
}

void BalanceRepository::setOnFetched(FetchedCallback onFetched)
{
    m_memory->onFetched = std::move(onFetched);
}

} // namespace tesku
