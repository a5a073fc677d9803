#include "chain/balance_repository.h"

#include "core/error.h"

namespace tesku {

QCoro::Task<BalanceModel> fetchBalance(std::shared_ptr<NodeClient> client, QString address)
{
    // One request after the other, as the node sees them.
    Amount spendable = co_await client->getSpendableBalance(address);
    Amount vesting = co_await client->getVesting(address);
    co_return BalanceModel(std::move(spendable), std::move(vesting));
}

BalanceRepository::BalanceRepository(NodeManager& nodes)
    : m_nodes(nodes)
{
}

QCoro::Task<BalanceModel> BalanceRepository::getBalance(QString address)
{
    const std::shared_ptr<NodeClient> client = m_nodes.client();
    if (!client) {
        co_return cachedOrZero(address);
    }
    ++m_fetchesInFlight;
    std::optional<BalanceModel> fetched;
    try {
        fetched = co_await fetchBalance(client, address);
    } catch (const Error&) {
        // The node failed: the last good value stands in, and the failure counts below.
    }
    --m_fetchesInFlight;
    if (!fetched) {
        m_nodes.reportError();
        co_return cachedOrZero(address);
    }
    m_cache.insert_or_assign(address, *fetched);
    m_nodes.reportSuccess();
    if (m_onFetched) {
        m_onFetched(address, *fetched);
    }
    co_return *fetched;
}

BalanceModel BalanceRepository::cachedOrZero(const QString& address) const
{
    const auto cached = m_cache.find(address);
    return cached != m_cache.end() ? cached->second : BalanceModel::zero();
}

QCoro::Task<BalanceModel> fetchBalanceOnce(std::shared_ptr<NodeClient> client, QString address)
{
    if (!client) {
        co_return BalanceModel::zero();
    }
    try {
        const BalanceModel balance = co_await fetchBalance(client, address);
        co_return balance;
    } catch (const Error&) {
        co_return BalanceModel::zero();
    }
}

} // namespace tesku
