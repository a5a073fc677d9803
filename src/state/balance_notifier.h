#pragma once

#include "chain/balance_repository.h"
#include "state/async_notifier.h"

#include <QTimer>

#include <chrono>
#include <optional>

namespace tesku {

/// The last read of `address` in `repository` (which must outlive the lookup), looked up
/// when asked.
[[nodiscard]] LastReadLookup<BalanceModel> lastReadOf(const BalanceRepository& repository, QString address);

/// The active wallet's balance, fetched at once and then on a timer whether or not a screen
/// shows it. A refresh keeps the last value visible until the new one arrives; a failed one
/// publishes the failure with the last value read, if any, to show as not current.
class BalanceNotifier final : public AsyncNotifier<BalanceModel> {
public:
    /// Without an address the balance stays loading and nothing is fetched; with one, it is
    /// fetched now (or taken from a read of the last few seconds) and then every
    /// `refreshInterval`. `repository` must outlive the notifier's
    /// refreshes.
    BalanceNotifier(
        BalanceRepository& repository, std::optional<QString> address, std::chrono::milliseconds refreshInterval);

    [[nodiscard]] const std::optional<QString>& address() const noexcept { return m_address; }
    [[nodiscard]] bool isRefreshTimerActive() const { return m_timer.isActive(); }

    QCoro::Task<> refresh();
    /// Stops the periodic refresh; one already running still ends.
    void dispose() { m_timer.stop(); }

private:
    BalanceRepository& m_repository;
    std::optional<QString> m_address;
    QTimer m_timer;
};

} // namespace tesku
