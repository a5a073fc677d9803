/*
 * Fetches one address's balance through the repository when constructed and on every refresh, and
 * hands the fetch and that address's last read to publish; take shows a balance fetched for the
 * same address elsewhere.
 */
#include "state/wallet_balance_notifier.h"

#include "state/balance_notifier.h"

namespace tesku {

WalletBalanceNotifier::WalletBalanceNotifier(BalanceRepository& repository, QString address)
    : m_repository(repository)
    , m_address(std::move(address))
{
    startRefresh(refresh());
}

QCoro::Task<> WalletBalanceNotifier::refresh()
{
    QCoro::Task<BalanceModel> fetching = m_repository.getBalance(m_address, BalanceRepository::Failover::uncounted);
    LastReadLookup<BalanceModel> lastRead = lastReadOf(m_repository, m_address);
    QCoro::Task<> publishing = publish(std::move(fetching), std::move(lastRead));
    co_await std::move(publishing);
}

void WalletBalanceNotifier::take(BalanceModel balance)
{
    setState(AsyncValue<BalanceModel>::data(std::move(balance)));
}

} // namespace tesku
