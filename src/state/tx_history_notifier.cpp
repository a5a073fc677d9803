#include "state/tx_history_notifier.h"

#include "async/worker.h"
#include "model/tx_search_response.h"

#include <QtConcurrent>

namespace tesku {

namespace {

/// The seven searches at once; each answers an empty list when its requests fail.
QCoro::Task<TxHistoryResults> searchAll(std::shared_ptr<NodeClient> client, QString address)
{
    auto transfers = client->getTxHistory(address);
    auto vestingRewards = client->getVestingRewards(address);
    auto collateral = client->getCollateralTxHistory(address);
    auto grants = client->getGrantTxHistory(address);
    auto unjails = client->getUnjailTxHistory(address);
    auto votes = client->getVoteTxHistory(address);
    auto contracts = client->getContractTxHistory(address);
    TxHistoryResults results;
    results.transfers = co_await std::move(transfers);
    results.vestingRewards = co_await std::move(vestingRewards);
    results.collateral = co_await std::move(collateral);
    results.grants = co_await std::move(grants);
    results.unjails = co_await std::move(unjails);
    results.votes = co_await std::move(votes);
    results.contracts = co_await std::move(contracts);
    co_return results;
}

QCoro::Task<std::vector<TxHistoryItem>> loadHistory(std::shared_ptr<NodeClient> client, QString address)
{
    TxHistoryResults results = co_await searchAll(std::move(client), address);
    // Up to 450 records are read and sorted off the event loop.
    auto merging
        = QtConcurrent::run([results = std::move(results), address] { return mergeTxHistory(results, address); });
    co_return co_await awaitWorker(std::move(merging));
}

} // namespace

TxHistoryNotifier::TxHistoryNotifier(NodeManager& nodes, QString address)
    : m_nodes(nodes)
    , m_address(std::move(address))
{
    startRefresh(refresh());
}

QCoro::Task<> TxHistoryNotifier::refresh()
{
    using History = std::vector<TxHistoryItem>;
    std::shared_ptr<NodeClient> client = m_nodes.client();
    if (!client) {
        setState(AsyncValue<History>::data({}));
        co_return;
    }
    setState(AsyncValue<History>::loading());
    co_await publish(loadHistory(std::move(client), m_address));
}

} // namespace tesku
