#include "state/tx_history_notifier.h"

#include "model/tx_search_response.h"

#include <algorithm>
#include <array>

namespace tesku {

namespace {

/// The seven searches at once; none of them fails, each keeps its own failure.
QCoro::Task<std::array<TxSearchResult, 7>> searchAll(std::shared_ptr<NodeClient> client, QString address)
{
    auto transfers = client->getTxHistory(address);
    auto vestingRewards = client->getVestingRewards(address);
    auto collateral = client->getCollateralTxHistory(address);
    auto grants = client->getGrantTxHistory(address);
    auto unjails = client->getUnjailTxHistory(address);
    auto votes = client->getVoteTxHistory(address);
    auto contracts = client->getContractTxHistory(address);
    std::array<TxSearchResult, 7> found;
    found[0] = co_await std::move(transfers);
    found[1] = co_await std::move(vestingRewards);
    found[2] = co_await std::move(collateral);
    found[3] = co_await std::move(grants);
    found[4] = co_await std::move(unjails);
    found[5] = co_await std::move(votes);
    found[6] = co_await std::move(contracts);
    co_return found;
}

QCoro::Task<TxHistory> loadHistory(std::shared_ptr<NodeClient> client, QString address)
{
    std::array<TxSearchResult, 7> found = co_await searchAll(std::move(client), address);
    const auto answered = [](const TxSearchResult& search) { return search.answered; };
    if (std::none_of(found.begin(), found.end(), answered)) {
        // Nothing was heard from the node: an empty list here would claim there is no history.
        std::rethrow_exception(found[0].failure);
    }
    const bool complete
        = std::none_of(found.begin(), found.end(), [](const TxSearchResult& search) { return bool(search.failure); });
    TxHistoryResults results { .transfers = std::move(found[0].items),
        .vestingRewards = std::move(found[1].items),
        .collateral = std::move(found[2].items),
        .grants = std::move(found[3].items),
        .unjails = std::move(found[4].items),
        .votes = std::move(found[5].items),
        .contracts = std::move(found[6].items) };
    // Each reply was read on a worker as it came; joining the records is a sort of a few hundred.
    co_return TxHistory { .items = mergeTxHistory(std::move(results)), .complete = complete };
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
    using History = TxHistory;
    std::shared_ptr<NodeClient> client = m_nodes.client();
    if (!client) {
        setState(AsyncValue<History>::data({}));
        co_return;
    }
    setState(AsyncValue<History>::loading());
    co_await publish(loadHistory(std::move(client), m_address));
}

} // namespace tesku
