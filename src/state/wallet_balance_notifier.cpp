#include "state/wallet_balance_notifier.h"

#include "chain/balance_repository.h"
#include "core/error.h"

namespace tesku {

WalletBalanceNotifier::WalletBalanceNotifier(NodeManager& nodes, QString address)
    : m_nodes(nodes)
    , m_address(std::move(address))
{
    startRefresh(publish(fetchBalanceOnce(m_nodes.client(), m_address)));
}

QCoro::Task<> WalletBalanceNotifier::refresh()
{
    std::shared_ptr<NodeClient> client = m_nodes.client();
    if (!state().hasData()) {
        QCoro::Task<BalanceModel> first = fetchBalanceOnce(std::move(client), m_address);
        co_await publish(std::move(first));
        co_return;
    }
    if (!client) {
        co_return;
    }
    const QPointer<WalletBalanceNotifier> alive(this);
    std::optional<BalanceModel> fresh;
    try {
        QCoro::Task<BalanceModel> fetching = fetchBalance(std::move(client), m_address);
        fresh = co_await std::move(fetching);
    } catch (const Error&) {
        // The card keeps the balance it shows; the next refresh asks again.
    }
    if (alive && fresh) {
        take(std::move(*fresh));
    }
}

void WalletBalanceNotifier::take(BalanceModel balance)
{
    setState(AsyncValue<BalanceModel>::data(std::move(balance)));
}

} // namespace tesku
