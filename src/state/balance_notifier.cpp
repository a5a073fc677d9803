#include "state/balance_notifier.h"

namespace tesku {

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
    co_await publish(m_repository.getBalance(*m_address));
}

} // namespace tesku
