#include "state/balance_notifier.h"

namespace tesku {

LastReadLookup<BalanceModel> lastReadOf(const BalanceRepository& repository, QString address)
{
    return [&repository, address = std::move(address)] { return repository.lastRead(address); };
}

BalanceNotifier::BalanceNotifier(
    BalanceRepository& repository, std::optional<QString> address, std::chrono::milliseconds refreshInterval)
    : m_repository(repository)
    , m_address(std::move(address))
{
    if (!m_address) {
        return;
    }
    startRefresh(refresh());
    m_timer.setInterval(refreshInterval);
    connect(&m_timer, &QTimer::timeout, this, [this] { startRefresh(refresh()); });
    m_timer.start();
}

QCoro::Task<> BalanceNotifier::refresh()
{
    if (!m_address) {
        co_return;
    }
    QCoro::Task<BalanceModel> fetching = m_repository.getBalance(*m_address);
    LastReadLookup<BalanceModel> lastRead = lastReadOf(m_repository, *m_address);
    QCoro::Task<> publishing = publish(std::move(fetching), std::move(lastRead));
    co_await std::move(publishing);
}

} // namespace tesku
