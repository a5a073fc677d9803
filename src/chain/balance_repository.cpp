#include "chain/balance_repository.h"

#include "core/error.h"

#include <exception>

namespace tesku {

QCoro::Task<BalanceModel> fetchBalance(std::shared_ptr<NodeClient> client, QString address)
{
    // One request after the other, as the node sees them.
    Amount spendable = co_await client->getSpendableBalance(address);
    Amount vesting = co_await client->getVesting(address);
    co_return BalanceModel(std::move(spendable), std::move(vesting));
}

BalanceRepository::BalanceRepository(NodeManager& nodes, std::function<QDateTime()> clock)
    : m_nodes(nodes)
    , m_clock(std::move(clock))
{
}

QCoro::Task<BalanceModel> BalanceRepository::getBalance(QString address, Failover failover)
{
    const std::shared_ptr<NodeClient> client = m_nodes.client();
    if (!client) {
        throw Error("No active node");
    }
    const bool counted = failover == Failover::counted;
    ++m_fetchesInFlight;
    std::optional<BalanceModel> fetched;
    std::exception_ptr failure;
    try {
        QCoro::Task<BalanceModel> fetching = fetchBalance(client, address);
        fetched = co_await std::move(fetching);
    } catch (...) {
        failure = std::current_exception();
    }
    --m_fetchesInFlight;
    if (failure) {
        if (counted) {
            m_nodes.reportError();
        }
        std::rethrow_exception(failure);
    }
    m_lastReads.insert_or_assign(address, LastRead<BalanceModel> { *fetched, m_clock() });
    if (counted) {
        m_nodes.reportSuccess();
    }
    if (m_onFetched) {
        m_onFetched(address, *fetched);
    }
    co_return *fetched;
}

std::optional<LastRead<BalanceModel>> BalanceRepository::lastRead(const QString& address) const
{
    const auto found = m_lastReads.find(address);
    if (found == m_lastReads.end()) {
        return std::nullopt;
    }
    return found->second;
}

} // namespace tesku
