#include "state/balance_notifier.h"

namespace tesku {

namespace {

// Well inside the refresh interval, so a figure taken over is never older than a card's.
constexpr std::chrono::seconds freshEnough { 10 };

} // namespace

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
    // A balance the wallet's card read a moment ago is shown as it is: asking again would only
    // make the wallet's screen wait for the same figures.
    if (std::optional<BalanceModel> fresh = m_repository.freshRead(*m_address, freshEnough)) {
        setState(AsyncValue<BalanceModel>::data(std::move(*fresh)));
    } else {
        startRefresh(refresh());
    }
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
